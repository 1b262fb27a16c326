#include "qv_sysv_queue.h"

#include <cerrno>
#include <sys/ipc.h>
#include <sys/msg.h>

#include "qv_platform.h"

int create_message_queue() {
    int id = msgget(IPC_PRIVATE, IPC_CREAT | 0660);
    if (id < 0) {
        QVLOGE("[%s]%s: mgs queue create error, errno:%d\n", errno);
        return -1;
    }
    return id;
}

int destroy_message_queue(int id) {
    if (msgctl(id, IPC_RMID, nullptr) < 0) {
        QVLOGE("[%s]%s: rm message queue error\n");
        return -1;
    }
    return 0;
}

int messageq_send(int id, const void* message, int size) {
    if (message == nullptr || size < static_cast<int>(sizeof(long))) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    if (msgsnd(id, message, static_cast<size_t>(size) - sizeof(long), IPC_NOWAIT) < 0) {
        QVLOGE("[%s]%s: failed to send message, errno:%d \n", errno);
        return -1;
    }
    return 0;
}

int messageq_recv(int id, void* buffer, int size, long type) {
    if (buffer == nullptr || size < static_cast<int>(sizeof(long))) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    ssize_t got =
        msgrcv(id, buffer, static_cast<size_t>(size) - sizeof(long), type, IPC_NOWAIT | MSG_NOERROR);
    if (got < 0) {
        if (errno != ENOMSG) {
            QVLOGE("[%s]%s: failed to recv message, errno:%d \n", errno);
        }
        return -1;
    }
    return static_cast<int>(got + static_cast<ssize_t>(sizeof(long)));
}
