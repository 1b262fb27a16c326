// Test peer standing for the TV base service. Publishes "TVBaseService",
// checks the interface token, and prints one line per request:
//   req <cmd-hex> pid=<calling pid> bytes=<hex of everything after the code> #<n>
// where n counts the requests from 1. Replies come from the script file given
// as argument, one line per command, "<cmd> <item>...", items in order:
//   <number>     an int32 word (any base strtol reads)
//   s:<text>     a C string (text without blanks; "s:" alone is empty)
//   d:<number>   a double
//   short        the whole reply is two bytes (too short for a status word)
// Commands without a line get the single word 0. The key payloads of 0x9087
// and 0x90CB are shown as "hidden=<length> bytes=" unless a script line
// "reveal <cmd>" asks for that command's bytes. The I2C commands 0xF050 and
// 0xF051 come without a token; 0xF051 without a script line gets no word.
// Lines on stdin, each answered by "requests=<n> ack<k>" (n requests so far; k counts the lines):
//   reply <cmd> <item>...  replace the reply of one command
//   ping                   only the answer
//   event <code> <len>     raise an event whose byte i is i & 0xff
//   exit                   end the process at once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <binder/Binder.h>
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <binder/ProcessState.h>
#include <utils/String16.h>

#include "vyremclient.h"

using namespace android;

namespace {

struct Reply {
    bool shortReply = false;
    std::vector<std::string> items;
};
std::mutex g_lock;  // the script, the request count and stdout
std::map<int32_t, Reply> g_script;
int g_requests = 0;
// Commands whose bytes carry keys, and those a script shows anyway.
const std::set<int32_t> kSecret = {0x9087, 0x90CB};
std::set<int32_t> g_reveal;
const int32_t kI2cSet = 0xF050;
const int32_t kI2cGet = 0xF051;

void writeItems(const Reply& r, Parcel* reply) {
    if (r.shortReply) {
        uint8_t two[2] = {1, 2};
        reply->setData(two, sizeof two);
        return;
    }
    for (const std::string& item : r.items) {
        if (item.compare(0, 2, "s:") == 0) {
            reply->writeCString(item.c_str() + 2);
        } else if (item.compare(0, 2, "d:") == 0) {
            reply->writeDouble(std::strtod(item.c_str() + 2, nullptr));
        } else {
            reply->writeInt32(static_cast<int32_t>(std::strtoll(item.c_str(), nullptr, 0)));
        }
    }
}

class TvBaseStub : public BBinder {
protected:
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) override {
        // The I2C tools send their command without a token; a token starts
        // with the strict-mode word 0, so the two cannot be confused.
        int32_t first = data.readInt32();
        bool i2c = first == kI2cSet || first == kI2cGet;
        if (!i2c) {
            data.setDataPosition(0);
        }
        if (code != 1 || (!i2c && !data.enforceInterface(String16("android.ITVBaseService")))) {
            std::lock_guard<std::mutex> lk(g_lock);
            std::printf("bad request code=%u\n", code);
            std::fflush(stdout);
            return BBinder::onTransact(code, data, reply, flags);
        }
        int32_t cmd = i2c ? first : data.readInt32();
        std::string hex;
        const uint8_t* p = data.data();
        for (size_t i = data.dataPosition(); i < data.dataSize(); ++i) {
            char b[3];
            std::snprintf(b, sizeof b, "%02x", p[i]);
            hex += b;
        }
        std::lock_guard<std::mutex> lk(g_lock);
        std::string hidden;
        if (kSecret.count(cmd) != 0 && g_reveal.count(cmd) == 0) {
            hidden = "hidden=" + std::to_string(hex.size() / 2) + " ";
            hex.clear();
        }
        std::printf("req %x pid=%d %sbytes=%s #%d\n", cmd, IPCThreadState::self()->getCallingPid(),
                    hidden.c_str(), hex.c_str(), ++g_requests);
        std::fflush(stdout);
        auto it = g_script.find(cmd);
        if (it == g_script.end()) {
            if (cmd != kI2cGet) {  // the peek reply has no status word
                reply->writeInt32(0);
            }
        } else {
            writeItems(it->second, reply);
        }
        return NO_ERROR;
    }
};

// "<cmd> <item>..." into the script.
void setReply(std::istringstream& ls) {
    std::string cmd, tok;
    if (!(ls >> cmd)) {
        return;
    }
    Reply r;
    while (ls >> tok) {
        if (tok == "short") {
            r.shortReply = true;
        } else {
            r.items.push_back(tok);
        }
    }
    g_script[static_cast<int32_t>(std::strtol(cmd.c_str(), nullptr, 0))] = r;
}

void loadScript(const char* path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        if (line.compare(0, 7, "reveal ") == 0) {
            std::string what, cmd;
            ls >> what >> cmd;
            g_reveal.insert(static_cast<int32_t>(std::strtol(cmd.c_str(), nullptr, 0)));
            continue;
        }
        setReply(ls);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        loadScript(argv[1]);
    }
    sp<TvBaseStub> stub = new TvBaseStub();
    if (defaultServiceManager()->addService(String16("TVBaseService"), stub) != NO_ERROR) {
        std::fprintf(stderr, "cannot publish TVBaseService\n");
        return 1;
    }
    ProcessState::self()->startThreadPool();
    {
        std::lock_guard<std::mutex> lk(g_lock);
        std::printf("ready pid=%d\n", getpid());
        std::fflush(stdout);
    }
    std::string line;
    int acks = 0;
    while (std::getline(std::cin, line)) {
        std::istringstream ls(line);
        std::string what;
        ls >> what;
        if (what == "exit") {
            _exit(0);
        }
        if (what == "event") {
            std::string code;
            unsigned len = 0;
            ls >> code >> len;
            std::vector<unsigned char> data(len);
            for (unsigned i = 0; i < len; ++i) {
                data[i] = static_cast<unsigned char>(i & 0xff);
            }
            int n =
                EMAL_Notify(static_cast<unsigned>(std::strtoul(code.c_str(), nullptr, 0)), data.data(), len);
            std::lock_guard<std::mutex> lk(g_lock);
            std::printf("sent %s %d\n", code.c_str(), n);
        }
        std::lock_guard<std::mutex> lk(g_lock);
        if (what == "reply") {
            setReply(ls);
        }
        std::printf("requests=%d ack%d\n", g_requests, ++acks);
        std::fflush(stdout);
    }
    return 0;
}
