// Test peer standing for a TV service: publishes NAME and prints each
// transaction as one line. Forwarded print requests (every code but 1):
//   CALL code=<code> token=<token> cmd=<cmd> event=<event> n=<n> args=<a>|<b>...
// answered int32 0. Invoke requests of the TV service client (code 1: the
// token, then int32 words):
//   INVOKE code=1 token=<token> cmd=<first word> args=<word> <word>...
// answered with the int32 result scripted for that command (0 unless a
// stdin line "result <cmd> <value>" set it; each such line is confirmed
// with "set <cmd> <value>").
//   debug_recording_peer NAME
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <binder/ProcessState.h>
#include <utils/String8.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

using namespace android;

namespace {
const uint32_t kInvoke = IBinder::FIRST_CALL_TRANSACTION;

std::mutex g_lock;
std::map<uint32_t, int32_t> g_results;

void readScript() {
    std::string word;
    while (std::cin >> word) {
        std::string cmd, value;
        if (word != "result" || !(std::cin >> cmd >> value)) {
            continue;
        }
        uint32_t c = static_cast<uint32_t>(std::strtoul(cmd.c_str(), nullptr, 0));
        int32_t v = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 0));
        {
            std::lock_guard<std::mutex> lk(g_lock);
            g_results[c] = v;
        }
        std::printf("set 0x%x %d\n", c, v);
        std::fflush(stdout);
    }
}

class RecordingService : public BBinder {
protected:
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t) override {
        data.readInt32();  // strict-mode word of the interface token
        String8 token(data.readString16());
        if (code == kInvoke) {
            return onInvoke(token, data, reply);
        }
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

    status_t onInvoke(const String8& token, const Parcel& data, Parcel* reply) {
        uint32_t cmd = data.dataAvail() >= 4 ? static_cast<uint32_t>(data.readInt32()) : 0;
        std::string args;
        while (data.dataAvail() >= 4) {
            args += (args.empty() ? "" : " ") + std::to_string(data.readInt32());
        }
        int32_t result = 0;
        {
            std::lock_guard<std::mutex> lk(g_lock);
            auto it = g_results.find(cmd);
            if (it != g_results.end()) {
                result = it->second;
            }
        }
        std::printf("INVOKE code=%u token=%s cmd=0x%x args=%s\n", kInvoke, token.c_str(), cmd, args.c_str());
        std::fflush(stdout);
        reply->writeInt32(result);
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
    std::thread(readScript).detach();
    IPCThreadState::self()->joinThreadPool(true);
    return 0;
}
