#include "vyrsoc/sim.h"

#include <cstdio>
#include <deque>
#include <map>

namespace vyrsoc::sim {

namespace {

struct Programmed {
    std::deque<int> queued;
    bool fixed = false;
    int value = 0;
};

struct Core {
    std::mutex lock;
    std::vector<Call> log;
    std::map<std::string, Programmed> results;
    std::vector<std::function<void()>> resetters;
};

// Built on first use: families may be called before main().
Core& core() {
    static Core* instance = new Core();  // never destroyed: calls may come during exit
    return *instance;
}

}  // namespace

void record(const std::string& function, const std::string& args) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    c.log.push_back(Call{function, args});
}

std::vector<Call> calls() {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    return c.log;
}

std::vector<Call> callsTo(const std::string& function) {
    std::vector<Call> found;
    for (Call& call : calls()) {
        if (call.function == function) {
            found.push_back(std::move(call));
        }
    }
    return found;
}

size_t callCount(const std::string& function) {
    return callsTo(function).size();
}

std::vector<std::string> functionsCalled() {
    std::vector<std::string> names;
    for (Call& call : calls()) {
        names.push_back(std::move(call.function));
    }
    return names;
}

void clearCalls() {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    c.log.clear();
}

void setResult(const std::string& function, int value) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    Programmed& p = c.results[function];
    p.fixed = true;
    p.value = value;
}

void queueResult(const std::string& function, int value) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    c.results[function].queued.push_back(value);
}

int resultOr(const std::string& function, int natural) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    auto it = c.results.find(function);
    if (it == c.results.end()) {
        return natural;
    }
    Programmed& p = it->second;
    if (!p.queued.empty()) {
        int value = p.queued.front();
        p.queued.pop_front();
        return value;
    }
    return p.fixed ? p.value : natural;
}

bool hasResult(const std::string& function) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    auto it = c.results.find(function);
    return it != c.results.end() && (it->second.fixed || !it->second.queued.empty());
}

void addResetter(std::function<void()> resetter) {
    Core& c = core();
    std::lock_guard<std::mutex> lock(c.lock);
    c.resetters.push_back(std::move(resetter));
}

void reset() {
    std::vector<std::function<void()>> resetters;
    {
        Core& c = core();
        std::lock_guard<std::mutex> lock(c.lock);
        c.log.clear();
        c.results.clear();
        resetters = c.resetters;
    }
    // Outside the core lock: a family's lock is never taken inside it.
    for (auto& resetter : resetters) {
        resetter();
    }
}

std::string hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

std::string hexBytes(const unsigned char* bytes, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02x", i ? " " : "", bytes[i]);
        text += byte;
    }
    return text;
}

}  // namespace vyrsoc::sim
