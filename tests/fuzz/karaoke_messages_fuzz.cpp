// What reaches the karaoke engine and service from outside: the karaoke HAL
// server's messages as the ear-back client reads them (cut at its 1023-byte
// read), the dongle's key reports as the service's HID thread hands them on
// (8 bytes), plug-queue messages of any size taken by the USB manager's
// fixed-size read, and the dongle's 4-byte answers to each command (an
// initialisation answer, then the command's). Input: selector byte, then the
// message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "DongleEngine.h"
#include "HidController.h"
#include "HidWrapper.h"
#include "LocalSocketClient.h"
#include "QvMsgQueue.h"
#include "dongle_protocol.h"

namespace {

// The dongle's side of the report exchange: the next four bytes of the input per answer.
const uint8_t* g_answers = nullptr;
size_t g_answersLeft = 0;

int answerFromInput(const unsigned char*, int, unsigned char* answer, int answerLen) {
    std::memset(answer, 0, static_cast<size_t>(answerLen));
    size_t n =
        g_answersLeft < static_cast<size_t>(answerLen) ? g_answersLeft : static_cast<size_t>(answerLen);
    std::memcpy(answer, g_answers, n);
    g_answers += n;
    g_answersLeft -= n;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 4) {
        case 0: {
            char buf[1024] = {0};
            std::memcpy(buf, body, n < sizeof buf - 1 ? n : sizeof buf - 1);
            long long token = 0;
            (void)earBackServerToken(buf, &token);
            break;
        }
        case 1: {
            unsigned char report[quorin::service::HidController::kReportSize] = {};
            std::memcpy(report, body, n < sizeof report ? n : sizeof report);
            (void)quorin::service::HidController::handle_hid_event(report);
            break;
        }
        case 2: {
            static const bool installed = [] {
                getHidWrapperInstance()->exchangeWithHidDevice = answerFromInput;
                return true;
            }();
            (void)installed;
            static const int kCommands[] = {MCU_INIT, MCU_HID_VERSION, MCU_FW_VERSION, MCU_GET_KEY,
                                            MCU_HOST_CTRLS};
            g_answers = body;
            g_answersLeft = n;
            const unsigned char extra[2] = {0x01, 0x02};
            unsigned char out[2];
            (void)doExecuteMcuCommand(kCommands[(data[0] >> 2) % 5], out, extra);
            break;
        }
        default: {
            static const int queue = create_usb_message_queue();
            if (messageq_usb_queue_send(queue, body, static_cast<int>(n)) != 0) {
                break;
            }
            DongleMessage message;
            std::memset(&message, 0, sizeof message);
            int got = messageq_usb_queue_recv(queue, &message, static_cast<int>(sizeof message), 0);
            if (got != static_cast<int>(n)) {
                __builtin_trap();
            }
            break;
        }
    }
    return 0;
}
