// Test peer: "listen CLASS..." prints every event it gets as
// "event <code-hex> <len> <sum-of-bytes>" and a line "ready" once subscribed;
// "notify CODE LEN" raises one event whose byte i is i & 0xff.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "vyremclient.h"

static void onEvent(unsigned int code, void* data, unsigned int len, void*) {
    unsigned long sum = 0;
    for (unsigned int i = 0; i < len; ++i) {
        sum += static_cast<unsigned char*>(data)[i];
    }
    std::printf("event %x %u %lu\n", code, len, sum);
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "listen") {
        for (int i = 2; i < argc; ++i) {
            if (EMAL_AddListener(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 0)), onEvent) != 0) {
                std::fprintf(stderr, "subscribe failed\n");
                return 1;
            }
        }
        std::printf("ready\n");
        std::fflush(stdout);
        pause();
        return 0;
    }
    if (argc == 4 && std::string_view(argv[1]) == "notify") {
        unsigned len = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 0));
        std::vector<unsigned char> data(len);
        for (unsigned i = 0; i < len; ++i) {
            data[i] = static_cast<unsigned char>(i & 0xff);
        }
        int n = EMAL_Notify(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 0)), data.data(), len);
        std::printf("sent %d\n", n);
        return n < 0 ? 1 : 0;
    }
    std::fprintf(stderr, "usage: em_peer listen CLASS... | notify CODE LEN\n");
    return 2;
}
