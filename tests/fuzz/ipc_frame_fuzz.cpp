// The JSON IPC frame reader on whatever a peer may send: frames are read off a
// real socket until the stream ends or breaks the rules; nothing may crash,
// hang or read out of bounds.
#include <cstddef>
#include <cstdint>

#include <sys/socket.h>

#include "frame.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/unix_socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int sv[2];
    if (size > 64 * 1024 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        return 0;
    }
    vyrhost::UniqueFd writer(sv[0]), reader(sv[1]);
    int buf = 256 * 1024;
    ::setsockopt(writer.get(), SOL_SOCKET, SO_SNDBUF, &buf, sizeof buf);
    if (!vyrhost::writeAll(writer.get(), data, size)) {
        return 0;
    }
    writer.reset();  // the peer is done: a frame left open ends as truncated
    for (;;) {
        Json::Value msg;
        if (pemora::ipc::detail::readFrame(reader.get(), &msg) != pemora::ipc::detail::FrameStatus::Ok) {
            break;
        }
        // What the two ends look at first.
        const Json::Value& kind = msg["t"];
        if (kind.isString()) {
            (void)kind.asString();
        }
        (void)msg["id"].isUInt64();
        std::string out;
        pemora::ipc::detail::encodeFrame(msg, &out);
    }
    return 0;
}
