// Test peer standing for the TV server behind the mailbox "/atv/.tv": answers
// each request with the reply scripted for its instruction and prints every
// request it takes as "REQ <instruction> <payload hex>".
//   fake_tvserver SCRIPT
// SCRIPT lines: <instruction hex> <item>...; items i:<int32> l:<int64>
// f:<float> d:<double> s:<word>. Unknown instructions get the status -1.
#include <binder/Parcel.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "vyrhost/root_path.h"

namespace {

bool addItem(const std::string& item, android::Parcel& p) {
    if (item.size() < 2 || item[1] != ':') {
        return false;
    }
    std::string v = item.substr(2);
    switch (item[0]) {
        case 'i':
            p.writeInt32(static_cast<int32_t>(std::strtoll(v.c_str(), nullptr, 0)));
            return true;
        case 'l':
            p.writeInt64(std::strtoll(v.c_str(), nullptr, 0));
            return true;
        case 'f':
            p.writeFloat(std::strtof(v.c_str(), nullptr));
            return true;
        case 'd':
            p.writeDouble(std::strtod(v.c_str(), nullptr));
            return true;
        case 's':
            p.writeCString(v.c_str());
            return true;
        default:
            return false;
    }
}

uint32_t load(const uint8_t* at) {
    return __atomic_load_n(reinterpret_cast<const uint32_t*>(at), __ATOMIC_ACQUIRE);
}
void store(uint8_t* at, uint32_t v) {
    __atomic_store_n(reinterpret_cast<uint32_t*>(at), v, __ATOMIC_RELEASE);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake_tvserver SCRIPT\n");
        return 2;
    }
    std::map<int32_t, android::Parcel> replies;
    std::ifstream script(argv[1]);
    if (!script) {
        std::fprintf(stderr, "fake_tvserver: cannot read %s\n", argv[1]);
        return 2;
    }
    for (std::string line; std::getline(script, line);) {
        std::istringstream in(line);
        std::string instr, item;
        if (!(in >> instr)) {
            continue;
        }
        android::Parcel& p = replies[static_cast<int32_t>(std::strtoul(instr.c_str(), nullptr, 16))];
        while (in >> item) {
            if (!addItem(item, p)) {
                std::fprintf(stderr, "fake_tvserver: bad item %s\n", item.c_str());
                return 2;
            }
        }
    }
    std::string path = vyrhost::rootPath("/atv/.tv");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, 4096) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    auto* box = static_cast<uint8_t*>(::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    ::close(fd);
    if (box == MAP_FAILED) {
        std::perror("mmap");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        // The mailbox has no wake-up of its own: the peers poll its header.
        if ((load(box) & 3u) != 1u) {
            ::usleep(2000);
            continue;
        }
        uint32_t len = load(box + 4);
        if (len > 4088) {
            len = 4088;
        }
        int32_t instruction = 0;
        std::memcpy(&instruction, box + 8, len >= 4 ? 4 : 0);
        std::string hex;
        char b[4];
        for (uint32_t i = 0; i < len; ++i) {
            std::snprintf(b, sizeof b, "%02x", box[8 + i]);
            hex += b;
        }
        std::printf("REQ %x %s\n", static_cast<unsigned>(instruction), hex.c_str());
        std::fflush(stdout);
        android::Parcel fallback;
        fallback.writeInt32(-1);
        auto it = replies.find(instruction);
        const android::Parcel& reply = it == replies.end() ? fallback : it->second;
        std::memcpy(box + 8, reply.data(), reply.dataSize());
        store(box + 4, static_cast<uint32_t>(reply.dataSize()));
        store(box, 2u);
    }
}
