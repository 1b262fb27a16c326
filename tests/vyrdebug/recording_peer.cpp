// Test peer standing for a TV service that receives forwarded print requests:
// publishes NAME and prints each transaction as one line
//   CALL code=<code> token=<token> cmd=<cmd> event=<event> n=<n> args=<a>|<b>...
// then answers int32 0.
//   debug_recording_peer NAME
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <binder/ProcessState.h>
#include <utils/String8.h>

#include <cstdio>
#include <string>

using namespace android;

namespace {
class RecordingService : public BBinder {
protected:
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t) override {
        data.readInt32();  // strict-mode word of the interface token
        String8 token(data.readString16());
        int32_t cmd = data.readInt32();
        int32_t event = data.readInt32();
        int32_t n = data.readInt32();
        std::string args;
        for (int32_t i = 0; i < n; ++i) {
            const char* s = data.readCString();
            args += (i ? "|" : "") + std::string(s ? s : "<missing>");
        }
        std::printf("CALL code=%u token=%s cmd=0x%x event=0x%x n=%d args=%s\n", code, token.c_str(),
                    static_cast<unsigned>(cmd), static_cast<unsigned>(event), n, args.c_str());
        std::fflush(stdout);
        reply->writeInt32(0);
        return NO_ERROR;
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: debug_recording_peer NAME\n");
        return 2;
    }
    if (defaultServiceManager()->addService(String16(argv[1]), new RecordingService()) != NO_ERROR) {
        std::fprintf(stderr, "debug_recording_peer: cannot publish %s\n", argv[1]);
        return 1;
    }
    std::printf("ready %s\n", argv[1]);
    std::fflush(stdout);
    IPCThreadState::self()->joinThreadPool(true);
    return 0;
}
