// A storage client for tests: opens a file the given number of times through
// the client library, prints "opened N" (N the opens that succeeded) and then
// waits to be killed.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "VyrStorageManager.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: storage_open_client PATH COUNT\n");
        return 2;
    }
    int count = std::atoi(argv[2]);
    int opened = 0;
    for (int i = 0; i < count; ++i) {
        if (VyrStorageManager::instance()->vyrOpen(argv[1], O_RDONLY, 0) >= 0) {
            ++opened;
        }
    }
    std::printf("opened %d\n", opened);
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}
