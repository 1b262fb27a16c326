// A storage client for tests: opens a file the given number of times through
// the client library (or, with "bare", as a caller that sends no token),
// prints "opened N" (N the opens that succeeded) and then waits to be killed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include "StorageModuleCmd.h"
#include "VyrStorageManager.h"

namespace {
int bareOpen(const char* path) {
    static android::sp<android::IBinder> service =
        android::defaultServiceManager()->getService(android::String16("VyrStorageService"));
    if (service == nullptr) {
        return -1;
    }
    android::Parcel p;
    p.writeInterfaceToken(android::String16("android.IStorageService"));
    p.writeInt32(STROAGE_VYR_OPEN);
    p.writeCString(path);
    p.writeInt32(O_RDONLY);
    p.writeInt32(0);
    android::Parcel reply;
    if (service->transact(1, p, &reply, 0) != android::OK) {
        return -1;
    }
    reply.setDataPosition(0);
    return reply.readInt32();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "bare") == 0)) {
        std::fprintf(stderr, "usage: storage_open_client PATH COUNT [bare]\n");
        return 2;
    }
    const bool bare = argc == 4;
    int count = std::atoi(argv[2]);
    int opened = 0;
    for (int i = 0; i < count; ++i) {
        if ((bare ? bareOpen(argv[1]) : VyrStorageManager::instance()->vyrOpen(argv[1], O_RDONLY, 0)) >= 0) {
            ++opened;
        }
    }
    std::printf("opened %d\n", opened);
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}
