// Test client of "TvDebugService" in its own process.
//   debug_client write FIELD SECTION PREFIX COUNT   writes keys PREFIX0.. with values PREFIX0..
//   debug_client read FIELD SECTION KEY             prints the value
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace android;

int main(int argc, char** argv) {
    sp<IBinder> service = defaultServiceManager()->getService(String16("TvDebugService"));
    if (service == nullptr) {
        std::fprintf(stderr, "debug_client: TvDebugService not published\n");
        return 1;
    }
    std::string op = argc > 1 ? argv[1] : "";
    if (op == "write" && argc == 6) {
        int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i) {
            std::string item = argv[4] + std::to_string(i);
            Parcel data, reply;
            data.writeInt32(2);
            data.writeCString(argv[2]);
            data.writeCString(argv[3]);
            data.writeCString(item.c_str());
            data.writeCString(item.c_str());
            if (service->transact(1, data, &reply) != NO_ERROR || reply.readInt32() != 0) {
                std::fprintf(stderr, "debug_client: write %s failed\n", item.c_str());
                return 1;
            }
        }
        std::printf("wrote %d\n", count);
        return 0;
    }
    if (op == "read" && argc == 5) {
        Parcel data, reply;
        data.writeInt32(1);
        for (int i = 2; i < 5; ++i) {
            data.writeCString(argv[i]);
        }
        if (service->transact(1, data, &reply) != NO_ERROR || reply.readInt32() != 0) {
            return 1;
        }
        const char* value = reply.readCString();
        std::printf("value=%s\n", value ? value : "<none>");
        return 0;
    }
    std::fprintf(stderr, "usage: debug_client write FIELD SECTION PREFIX COUNT | read FIELD SECTION KEY\n");
    return 2;
}
