#include "dongle_protocol.h"

#include <cstring>
#include <random>

#include "DongleEngine.h"
#include "HidWrapper.h"
#include "qv_platform.h"

namespace {

constexpr int kReportSize = 4;
constexpr unsigned char kRequestTag = 0x80;

// Shared by every command; only the worker thread runs reports.
unsigned char gRData[2] = {0, 0};

// Any 16-bit value will do for the dongle; a private generator leaves the
// process's rand() alone.
uint16_t drawRandom() {
    thread_local std::minstd_rand gen{std::random_device{}()};
    return static_cast<uint16_t>(gen() & 0xFFFF);
}

typedef struct CommandFuncInfosTag {
    int command;
    unsigned char code;
    // Fills argument bytes 1 and 2 of the request.
    void (*commandInitFunc)(unsigned char* request, const unsigned char* extra, uint16_t r);
    // Checks the answer's data bytes belong to `cmd` and writes the output; 0, or -1.
    int (*commandResponseFunc)(int cmd, const unsigned char* data, unsigned char* out);
} CommandFuncInfos;

void randomArgs(unsigned char* request, const unsigned char* extra, uint16_t r) {
    (void)extra;
    request[2] = static_cast<unsigned char>(r & 0xFF);
    request[3] = static_cast<unsigned char>(r >> 8);
}

void firmwareArgs(unsigned char* request, const unsigned char* extra, uint16_t r) {
    request[2] = extra[0];
    request[3] = static_cast<unsigned char>(r >> 8);
}

void hostCtrlArgs(unsigned char* request, const unsigned char* extra, uint16_t r) {
    (void)r;
    request[2] = extra[0];
    request[3] = extra[1];
}

int initResponse(int cmd, const unsigned char* data, unsigned char* out) {
    (void)cmd;
    (void)out;
    gRData[0] = data[0];
    gRData[1] = data[1];
    return 0;
}

// Refuses an answer handled for another command, else the data bytes
// unmasked with rData (or as they are).
int takeAnswer(int cmd, int expected, const char* name, bool masked, const unsigned char* data,
               unsigned char* out) {
    if (cmd != expected) {
        QVLOGE("[%s]%s: cmd != %s\n", name);
        return -1;
    }
    if (out != nullptr) {
        out[0] = static_cast<unsigned char>(masked ? data[0] ^ gRData[0] : data[0]);
        out[1] = static_cast<unsigned char>(masked ? data[1] ^ gRData[1] : data[1]);
    }
    return 0;
}

int hidVersionResponse(int cmd, const unsigned char* data, unsigned char* out) {
    return takeAnswer(cmd, MCU_HID_VERSION, "MCU_VERSION", true, data, out);
}

int fwVersionResponse(int cmd, const unsigned char* data, unsigned char* out) {
    return takeAnswer(cmd, MCU_FW_VERSION, "MCU_FW_VERSION", true, data, out);
}

int keyResponse(int cmd, const unsigned char* data, unsigned char* out) {
    return takeAnswer(cmd, MCU_GET_KEY, "MCU_GET_KEY", true, data, out);
}

int hostCtrlResponse(int cmd, const unsigned char* data, unsigned char* out) {
    return takeAnswer(cmd, MCU_HOST_CTRLS, "MCU_HOST_CTRLS", false, data, out);
}
// The mic-status command (0xF0) is not in the table: the dongle does not take it.
const CommandFuncInfos kCommands[] = {
    {MCU_INIT, 0xFF, randomArgs, initResponse},
    {MCU_HID_VERSION, 0xFE, randomArgs, hidVersionResponse},
    {MCU_FW_VERSION, 0xF1, firmwareArgs, fwVersionResponse},
    {MCU_GET_KEY, 0xF7, randomArgs, keyResponse},
    {MCU_HOST_CTRLS, 0xEF, hostCtrlArgs, hostCtrlResponse},
};

const CommandFuncInfos* gen_hid_command(int cmd, const unsigned char* extra, unsigned char* request) {
    for (const CommandFuncInfos& row : kCommands) {
        if (row.command == cmd) {
            static const unsigned char kNoExtra[4] = {0, 0, 0, 0};
            request[0] = kRequestTag;
            request[1] = row.code;
            row.commandInitFunc(request, extra != nullptr ? extra : kNoExtra, drawRandom());
            return &row;
        }
    }
    QVLOGE("[%s]%s: unsuported command %d\n", cmd);
    return nullptr;
}

bool check_response(int cmd, const unsigned char* request, const unsigned char* answer) {
    unsigned char x = gRData[0];
    unsigned char y = gRData[1];
    if (cmd == MCU_INIT) {
        x = answer[2];
        y = answer[3];
    }
    const unsigned char expected = static_cast<unsigned char>(((x + y) & 0xFF) ^ request[1]);
    if (answer[1] != expected) {
        QVLOGE("[%s]%s: failed to check response for %d\n", cmd);
        return false;
    }
    return true;
}

}  // namespace

int executeHidCommand(int cmd, unsigned char* out, const unsigned char* extra) {
    unsigned char request[kReportSize] = {0};
    const CommandFuncInfos* row = gen_hid_command(cmd, extra, request);
    if (row == nullptr) {
        return -1;
    }
    unsigned char answer[kReportSize] = {0};
    if (getHidWrapperInstance()->exchangeWithHidDevice(request, kReportSize, answer, kReportSize) != 0) {
        return -1;
    }
    if (!check_response(cmd, request, answer) || row->commandResponseFunc(cmd, answer + 2, out) != 0) {
        QVLOGE("[%s]%s: check_hid_response failed\n");
        return -1;
    }
    return 0;
}

int doExecuteMcuCommand(int cmd, unsigned char* out, const unsigned char* extra) {
    if (executeHidCommand(MCU_INIT, nullptr, nullptr) != 0) {
        return -1;
    }
    return executeHidCommand(cmd, out, extra);
}

void getCurrentRData(unsigned char rdata[2]) {
    rdata[0] = gRData[0];
    rdata[1] = gRData[1];
}
