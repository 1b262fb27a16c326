#pragma once
// HDMI-CEC: the SoC's CEC library (start and stop, system CEC control,
// options, frames in and out, ARC) and a simulated kernel driver for
// "/dev/cec" (the open, the three vendor requests and the one-byte polling
// write), which tests put in place through the device seam.
//
// The library works on the caller's device record, published as hal_info:
// init() starts the library's own thread, which sets `exited` once `run`
// drops to 0. Received frames are fed by tests; sent frames are kept.
#include <cstddef>
#include <cstdint>
#include <map>
#include <pthread.h>
#include <vector>

#include "vyrsoc/sim.h"

// HDMI port table entry, as the driver and the library keep it (20 bytes).
enum hdmi_port_type_t : int {
    HDMI_INPUT = 0,
    HDMI_OUTPUT = 1,
};
struct hdmi_port_info {
    hdmi_port_type_t type;
    int port_id;
    int cec_supported;
    int arc_supported;
    uint16_t physical_address;
};
static_assert(sizeof(hdmi_port_info) == 20, "driver port table layout");

// Opcodes of the HDMI-CEC standard.
enum FPI_CEC_MSG_LIST : int {
    CEC_MESSAGE_FEATURE_ABORT = 0x00,
    CEC_MESSAGE_IMAGE_VIEW_ON = 0x04,
    CEC_MESSAGE_TEXT_VIEW_ON = 0x0D,
    CEC_MESSAGE_STANDBY = 0x36,
    CEC_MESSAGE_USER_CONTROL_PRESSED = 0x44,
    CEC_MESSAGE_USER_CONTROL_RELEASED = 0x45,
    CEC_MESSAGE_GIVE_OSD_NAME = 0x46,
    CEC_MESSAGE_SET_OSD_NAME = 0x47,
    CEC_MESSAGE_GIVE_AUDIO_STATUS = 0x71,
    CEC_MESSAGE_SET_SYSTEM_AUDIO_MODE = 0x72,
    CEC_MESSAGE_REPORT_AUDIO_STATUS = 0x7A,
    CEC_MESSAGE_ROUTING_CHANGE = 0x80,
    CEC_MESSAGE_ACTIVE_SOURCE = 0x82,
    CEC_MESSAGE_GIVE_PHYSICAL_ADDRESS = 0x83,
    CEC_MESSAGE_REPORT_PHYSICAL_ADDRESS = 0x84,
    CEC_MESSAGE_REQUEST_ACTIVE_SOURCE = 0x85,
    CEC_MESSAGE_SET_STREAM_PATH = 0x86,
    CEC_MESSAGE_DEVICE_VENDOR_ID = 0x87,
    CEC_MESSAGE_VENDOR_COMMAND = 0x89,
    CEC_MESSAGE_GIVE_DEVICE_VENDOR_ID = 0x8C,
    CEC_MESSAGE_GIVE_DEVICE_POWER_STATUS = 0x8F,
    CEC_MESSAGE_REPORT_POWER_STATUS = 0x90,
    CEC_MESSAGE_CEC_VERSION = 0x9E,
    CEC_MESSAGE_GET_CEC_VERSION = 0x9F,
    CEC_MESSAGE_REPORT_SHORT_AUDIO_DESCRIPTOR = 0xA3,
    CEC_MESSAGE_REQUEST_SHORT_AUDIO_DESCRIPTOR = 0xA4,
    CEC_MESSAGE_INITIATE_ARC = 0xC0,
    CEC_MESSAGE_REPORT_ARC_INITIATED = 0xC1,
    CEC_MESSAGE_REPORT_ARC_TERMINATED = 0xC2,
    CEC_MESSAGE_REQUEST_ARC_INITIATION = 0xC3,
    CEC_MESSAGE_REQUEST_ARC_TERMINATION = 0xC4,
    CEC_MESSAGE_TERMINATE_ARC = 0xC5,
    CEC_MESSAGE_ABORT = 0xFF,
};

// An outgoing frame (32 bytes); the opcode travels beside it.
struct cec_message_t {
    int initiator;
    int destination;
    unsigned char enOpcode;
    int length;  // operand count
    unsigned char body[16];
};
static_assert(sizeof(cec_message_t) == 32, "library frame layout");

typedef void (*fpp_cec_callback)(void* cb_data, const unsigned char* frame, int length);

// The device record the caller owns and the library works on.
struct aml_cec_hal {
    int inited;
    int device_type;
    int run;
    int exited;
    int is_cec_enable;
    int is_arc_enable;
    int addr_bitmap;
    int fd;
    int total_port;
    int ext_control;
    int flag;
    unsigned int con_status;
    pthread_t ThreadId;
    void* cb_data;
    fpp_cec_callback cb;
    hdmi_port_info* port_data;
    int is_cec_controlled;
};

// The library's calls: negative on failure.
int init();
void unInit();
int hdmi_option_system_cec_control(int value);
int setOption(int option, int value);  // option 1: wake-up
// Bytes of one received frame (header, opcode, operands), at most `maximum`; 0 when none came.
int readRxMessage(unsigned char* buffer, int maximum);
// 0 sent, 1 not acknowledged, 2 bus busy, 3 failed.
int sendMessage(const cec_message_t* message, FPI_CEC_MSG_LIST opcode);
int setARCEnable(int enable);

// Requests of the "/dev/cec" driver.
constexpr unsigned long CEC_IOC_SET_DEV_TYPE = 0x4004430D;
constexpr unsigned long CEC_IOC_GET_PORT_NUM = 0x80044304;
constexpr unsigned long CEC_IOC_GET_PORT_INFO = 0x80044303;
constexpr int CEC_MAX_PORTS = 32;

namespace vyrsoc::sim {

struct SentCecMessage {
    cec_message_t message;
    int opcode;
};

struct CecState {
    // Driver: the device type set, the ports it reports (the table request
    // fills one entry for each, however many), the polling bytes written.
    int deviceType = -1;
    int portCount = 3;
    std::vector<unsigned char> pings;
    // Library.
    bool libraryExits = true;        // false: the thread never sets `exited`
    std::vector<int> systemControl;  // values passed to hdmi_option_system_cec_control
    std::map<int, int> options;
    int arcEnable = 0;
    std::vector<SentCecMessage> sent;
};

Family<CecState>& cec();

// Puts the simulated driver at "/dev/cec" (vyrhost::takeOverDevice) or takes it away.
// Its open answers the programmed result of "cec_open" (negative: refused),
// its polling write that of "cec_write" (else 0, acknowledged).
void installCecDevice();
void removeCecDevice();

// A frame for readRxMessage to hand out, in feeding order.
void feedCecFrame(const std::vector<unsigned char>& frame);
// Waits until every frame fed was taken and the reader has come back for more
// (so it is done with what it took); false on time-out.
bool waitCecFramesTaken(int timeoutMs);
// While the library is stopping (run dropped to 0 and its thread is still to
// set `exited`), waits until it has; at once otherwise. False on time-out.
bool waitCecLibraryStopped(int timeoutMs);

}  // namespace vyrsoc::sim
