#include "QvMsgQueue.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#include "qv_platform.h"

namespace {

// The id that stands for the one queue.
constexpr int kQueueId = 0;

std::mutex gQueueLock;
bool gQueueUp = false;
std::deque<std::vector<unsigned char>> gMessages;

}  // namespace

int create_usb_message_queue() {
    std::lock_guard<std::mutex> lock(gQueueLock);
    gQueueUp = true;
    return kQueueId;
}

int destroy_usb_message_queue(int id) {
    (void)id;
    std::lock_guard<std::mutex> lock(gQueueLock);
    gMessages.clear();
    gQueueUp = false;
    return 0;
}

int messageq_usb_queue_send(int id, const void* message, int size) {
    if (message == nullptr || size <= 0) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    std::lock_guard<std::mutex> lock(gQueueLock);
    if (!gQueueUp || id != kQueueId) {
        QVLOGE("[%s]%s: message queue %d not created\n", id);
        return -1;
    }
    try {
        const unsigned char* bytes = static_cast<const unsigned char*>(message);
        gMessages.emplace_back(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        QVLOGE("[%s]%s: not enough memory!\n");
        return -1;
    }
    return 0;
}

int messageq_usb_queue_recv(int id, void* buffer, int size, long type) {
    (void)type;
    if (buffer == nullptr || size <= 0) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    std::lock_guard<std::mutex> lock(gQueueLock);
    if (!gQueueUp || id != kQueueId || gMessages.empty()) {
        return -1;
    }
    const std::vector<unsigned char>& oldest = gMessages.front();
    const int sent = static_cast<int>(oldest.size());
    memcpy(buffer, oldest.data(), static_cast<size_t>(sent < size ? sent : size));
    gMessages.pop_front();
    return sent;
}

void init_plug_message(DongleMessage* message, int category, const QvUsbDevInfo* device) {
    memset(message, 0, sizeof *message);
    message->type = MESSAGE_TYPE_PLUG;
    message->payload.msgCategory = category;
    if (device != nullptr) {
        QvUsbDevInfo& info = message->payload.info;
        info.bus = device->bus;
        info.addr = device->addr;
        info.vid = device->vid;
        info.pid = device->pid;
        info.usb_class = device->usb_class;
        info.usb_sub_class = device->usb_sub_class;
    }
}
