// Audio client stand-in: named rings in this process. The test writes them
// as the audio server would; the write position moves only after the bytes
// are in place, so a reader never sees a position ahead of its data.
#include "IpcBuffer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "audio_standin.h"

namespace {

struct Ring {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    uint64_t writePos = 0;
};

struct RingState {
    std::mutex lock;
    std::map<std::string, Ring> rings;
    bool lookupFails = false;
};

// Never destroyed: clients (a capture thread ending at exit) may call in
// after this library's static objects would have gone.
RingState& state() {
    static RingState* s = new RingState();
    return *s;
}

}  // namespace

extern "C" {

void* IpcBuffer_get_ptr(const char* name) {
    if (!name) return nullptr;
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.rings.find(name);
    if (s.lookupFails || it == s.rings.end()) return nullptr;
    return it->second.bytes.get();
}

uint64_t IpcBuffer_get_wr_pos(const char* name) {
    if (!name) return 0;
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.rings.find(name);
    return it == s.rings.end() ? 0 : it->second.writePos;
}

}  // extern "C"

namespace audiostandin {

void setupRing(const std::string& name, size_t size) {
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    if (size == 0) {
        s.rings.erase(name);
        return;
    }
    Ring& r = s.rings[name];
    r.bytes.reset(new uint8_t[size]());
    r.size = size;
    r.writePos = 0;
}

bool ringWrite(const std::string& name, const void* data, size_t len) {
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.rings.find(name);
    if (it == s.rings.end()) return false;
    Ring& r = it->second;
    const uint8_t* src = static_cast<const uint8_t*>(data);
    for (size_t done = 0; done < len;) {
        size_t off = static_cast<size_t>((r.writePos + done) % r.size);
        size_t n = std::min(len - done, r.size - off);
        std::memcpy(r.bytes.get() + off, src + done, n);
        done += n;
    }
    r.writePos += len;
    return true;
}

uint8_t* ringData(const std::string& name) {
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.rings.find(name);
    return it == s.rings.end() ? nullptr : it->second.bytes.get();
}

size_t ringSize(const std::string& name) {
    RingState& s = state();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.rings.find(name);
    return it == s.rings.end() ? 0 : it->second.size;
}

void setRingLookupFails(bool fail) {
    std::lock_guard<std::mutex> lk(state().lock);
    state().lookupFails = fail;
}

}  // namespace audiostandin
