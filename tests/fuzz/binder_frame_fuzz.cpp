// The binder stand-in's receiving side on whatever a peer may send: frames off
// a real socket, their object table loaded into a parcel, and the parcel read
// with every kind of read (picked by the data itself) until it is used up.
#include <binder/Parcel.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/socket.h>

#include "binder/socket_io.h"
#include "binder/wire_format.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/unix_socket.h"

using android::Parcel;
using namespace android::detail;

namespace {

// Every read kind in turn, chosen by the parcel's own words; all stay in bounds.
void readAll(const Parcel& p) {
    int guard = 0;
    while (p.dataAvail() > 0 && ++guard < 4096) {
        switch (static_cast<uint32_t>(p.readInt32()) % 12) {
            case 0:
                (void)p.readInt64();
                break;
            case 1:
                (void)p.readCString();
                break;
            case 2:
                (void)p.readString8();
                break;
            case 3:
                (void)p.readString16();
                break;
            case 4: {
                size_t len = 0;
                (void)p.readString16Inplace(&len);
                break;
            }
            case 5:
                (void)p.readDouble();
                break;
            case 6:
                (void)p.readFloat();
                break;
            case 7: {
                uint8_t buf[64];
                (void)p.read(buf, static_cast<uint32_t>(p.readInt32()) % sizeof buf);
                break;
            }
            case 8:
                (void)p.readInplace(static_cast<uint32_t>(p.readInt32()) % 256);
                break;
            case 9:
                (void)p.readBool();
                (void)p.readChar();
                (void)p.readByte();
                break;
            case 10:
                (void)p.enforceInterface(android::String16("vyr.fuzz"));
                break;
            default:
                // Positions in the 4-byte units every read and write keeps.
                p.setDataPosition((static_cast<uint32_t>(p.readInt32()) % (p.dataSize() + 8)) & ~size_t(3));
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 64 * 1024) {
        return 0;
    }
    // First byte 0: the bytes are parcel data as setData takes them.
    if (data[0] == 0) {
        Parcel p;
        p.setData(data + 1, size - 1);
        readAll(p);
        return 0;
    }
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        return 0;
    }
    vyrhost::UniqueFd writer(sv[0]), reader(sv[1]);
    int buf = 256 * 1024;
    ::setsockopt(writer.get(), SOL_SOCKET, SO_SNDBUF, &buf, sizeof buf);
    if (!vyrhost::writeAll(writer.get(), data + 1, size - 1)) {
        return 0;
    }
    writer.reset();
    FrameReader frames;
    for (;;) {
        FrameHeader h;
        WireParcel body;
        if (frames.read(reader.get(), &h, &body) != kFrameOk) {
            break;
        }
        Parcel p;
        if (ParcelWire::load(&p, std::move(body.data), body.offsets)) {
            readAll(p);
        }
    }
    return 0;
}
