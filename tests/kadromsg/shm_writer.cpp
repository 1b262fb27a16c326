// Writes blocks into a shared-memory segment a receiver made, one per
// argument "<type>:<pid>:<hex bytes>", and exits 0 when each was taken.
//   shm_writer NAME BLOCK...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ShmMsg.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shm_writer NAME <type>:<pid>:<hex>...\n");
        return 2;
    }
    CShmMsgSrc writer;
    if (writer.Init(argv[1]) != 0) {
        std::fprintf(stderr, "shm_writer: no segment %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        size_t a = arg.find(':'), b = arg.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            std::fprintf(stderr, "shm_writer: bad block %s\n", argv[i]);
            return 2;
        }
        SShmMsgDataHead head = {};
        head.enType = static_cast<EShmMsgDataType>(std::atoi(arg.substr(0, a).c_str()));
        head.filter.handle = static_cast<uint32_t>(i);
        head.filter.pid =
            static_cast<uint16_t>(std::strtoul(arg.substr(a + 1, b - a - 1).c_str(), nullptr, 0));
        std::string hex = arg.substr(b + 1);
        std::vector<unsigned char> bytes;
        for (size_t k = 0; k + 1 < hex.size(); k += 2) {
            bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.substr(k, 2).c_str(), nullptr, 16)));
        }
        if (!writer.Write(head, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
            std::fprintf(stderr, "shm_writer: block %d not taken\n", i - 1);
            return 1;
        }
    }
    return 0;
}
