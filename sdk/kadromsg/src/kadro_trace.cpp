#include "KadroTrace.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

CKadroTrace kadroTrace;

void CKadroTrace::Init(const char* prefix, int) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_prefix = prefix != nullptr ? prefix : "";
}

void CKadroTrace::StartTraceToScreen() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_screen = true;
}

void CKadroTrace::SetTraceOnAll(int level) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_default = level;
    for (int& l : m_levels) {
        l = level;
    }
}

void CKadroTrace::SetTraceOn(int unit, int level) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (unit >= 0 && unit < TRACE_UNIT_COUNT) {
        m_levels[unit] = level;
    }
}

void CKadroTrace::SetTraceModeDirectPrint(int) {}

void CKadroTrace::PrintTimeStamp() {
    char text[64];
    time_t now = time(nullptr);
    struct tm tmv;
    localtime_r(&now, &tmv);
    strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S\n", &tmv);
    Emit(text);
}

bool CKadroTrace::Enabled(int unit, int level) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (!m_screen) {
        return false;
    }
    int threshold = unit >= 0 && unit < TRACE_UNIT_COUNT ? m_levels[unit] : m_default;
    return level >= threshold;
}

void CKadroTrace::Emit(const char* text) {
    Hook hook;
    std::string line;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        hook = m_hook;
        line = m_prefix + text;
    }
    if (hook) {
        hook(line);
    } else {
        fputs(line.c_str(), stderr);
    }
}

void CKadroTrace::SetHook(Hook hook) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_hook = std::move(hook);
}

void TraceFormattedString(int unit, int level, const char* fmt, ...) {
    if (!kadroTrace.Enabled(unit, level)) {
        return;
    }
    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    kadroTrace.Emit(text);
}

void FormattedStringToStdout(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stdout, fmt, ap);
    va_end(ap);
    fflush(stdout);
}
