#include "VyrPlayerControls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

bool setText(char* field, size_t size, const std::string& value) {
    if (value.size() >= size) {
        return false;
    }
    std::memset(field, 0, size);
    std::memcpy(field, value.data(), value.size());
    return true;
}

bool toLong(const std::string& value, long long* out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || end == nullptr || *end != '\0' || errno != 0) {
        return false;
    }
    *out = v;
    return true;
}

// One table of the scriptable fields.
bool setInfoField(HX_MM_IMediaInfo* info, const std::string& field, const std::string& value) {
#define VYR_TEXT(name)                                         \
    if (field == #name) {                                      \
        return setText(info->name, sizeof(info->name), value); \
    }
    VYR_TEXT(title)
    VYR_TEXT(album)
    VYR_TEXT(year)
    VYR_TEXT(size)
    VYR_TEXT(videoCodecName)
    VYR_TEXT(audioCodecName)
    VYR_TEXT(frequency)
    VYR_TEXT(bitRate)
    VYR_TEXT(aCodec)
    VYR_TEXT(resolution)
    VYR_TEXT(vCodec)
    VYR_TEXT(photoSize)
#undef VYR_TEXT
    long long v = 0;
    if (!toLong(value, &v)) {
        return false;
    }
#define VYR_NUM(name, type)                \
    if (field == #name) {                  \
        info->name = static_cast<type>(v); \
        return true;                       \
    }
    VYR_NUM(is_dolbymode, uint32_t)
    VYR_NUM(nVideoNum, uint32_t)
    VYR_NUM(nVideoIndex, int32_t)
    VYR_NUM(nAudioNum, uint32_t)
    VYR_NUM(nAudioIndex, int32_t)
    VYR_NUM(nSubtitleNum, uint32_t)
    VYR_NUM(nSubtitleIndex, int32_t)
    VYR_NUM(nDurationMS, int64_t)
    VYR_NUM(bSupportRandomSeek, bool)
    VYR_NUM(frameRate, uint32_t)
    VYR_NUM(width, uint32_t)
    VYR_NUM(height, uint32_t)
    VYR_NUM(duration, uint32_t)
    VYR_NUM(isSeekable, bool)
    VYR_NUM(hasThumbnail, bool)
#undef VYR_NUM
    return false;
}

}  // namespace

void VyrPlayerControls::forceResult(const std::string& op, int rc) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results[op] = rc;
}

void VyrPlayerControls::forceText(const std::string& op, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts[op] = text;
}

bool VyrPlayerControls::forceInfo(const std::string& field, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    HX_MM_IMediaInfo next = m_info;
    if (!setInfoField(&next, field, value)) {
        return false;
    }
    m_info = next;
    m_hasInfo = true;
    return true;
}

void VyrPlayerControls::clearForced() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.clear();
    m_texts.clear();
    m_hasInfo = false;
    m_info = HX_MM_IMediaInfo{};
}

bool VyrPlayerControls::loadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "[vyrplayer] %s: cannot read script %s\n", m_player, path.c_str());
        return false;
    }
    std::string line;
    bool ok = true;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        std::string rest;
        std::getline(words >> std::ws, rest);
        long long rc = 0;
        if (kind.empty()) {
            continue;
        } else if (kind == "result" && toLong(rest, &rc)) {
            forceResult(name, static_cast<int>(rc));
        } else if (kind == "text") {
            forceText(name, rest);
        } else if (kind == "info" && forceInfo(name, rest)) {
        } else {
            std::fprintf(stderr, "[vyrplayer] %s: bad script line: %s\n", m_player, line.c_str());
            ok = false;
        }
    }
    return ok;
}

bool VyrPlayerControls::loadScriptFromEnv() {
    const char* script = std::getenv("VYR_PLAYER_SCRIPT");
    return script != nullptr && script[0] != '\0' && loadScript(script);
}

std::vector<std::string> VyrPlayerControls::callLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void VyrPlayerControls::clearCallLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

void VyrPlayerControls::log(const std::string& entry) {
    std::string e = std::string(m_player) + "::" + entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(e);
    }
    std::fprintf(stderr, "[vyrplayer] %s\n", e.c_str());
}

bool VyrPlayerControls::forcedResult(const char* op, int* rc) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_results.find(op);
    if (it == m_results.end()) {
        return false;
    }
    *rc = it->second;
    return true;
}

bool VyrPlayerControls::forcedText(const char* op, std::string* text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_texts.find(op);
    if (it == m_texts.end()) {
        return false;
    }
    *text = it->second;
    return true;
}

bool VyrPlayerControls::forcedInfo(HX_MM_IMediaInfo* info) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_hasInfo) {
        return false;
    }
    *info = m_info;
    return true;
}
