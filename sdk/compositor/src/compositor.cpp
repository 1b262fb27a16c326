#include "Compositor.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string>& callLog() {
    static std::vector<std::string>* const log = new std::vector<std::string>();
    return *log;
}

void record(const std::string& entry) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        callLog().push_back(entry);
    }
    std::fprintf(stderr, "[compositor] %s\n", entry.c_str());
}

}  // namespace

int winInit() {
    record("winInit");
    return 0;
}

int winDeInit() {
    record("winDeInit");
    return 0;
}

int winDeleteDisplayWindow() {
    record("winDeleteDisplayWindow");
    return 0;
}

void setAnimationStopped(bool stopped) {
    record(std::string("setAnimationStopped ") + (stopped ? "1" : "0"));
}

std::vector<std::string> compositorCallLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return callLog();
}

void compositorClearCallLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    callLog().clear();
}
