// What reaches the karaoke engine and service from outside: the karaoke HAL
// server's messages as the ear-back client reads them (cut at its 1023-byte
// read), the dongle's key reports as the service's HID thread hands them on
// (8 bytes), and plug-queue messages of any size taken by the USB manager's
// fixed-size read. Input: selector byte, then the message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "HidController.h"
#include "LocalSocketClient.h"
#include "QvMsgQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 3) {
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
