#include "KadroApp.h"

#include <ctime>

#include "KadroTrace.h"

CMshell mshell;
ClassRTC theRTC;

int KadroAppInit() {
    return 0;
}
int InitKadroMsgQueueMshell() {
    return 0;
}
int InitThreadObjectMshell() {
    return 0;
}

CMshell::~CMshell() {
    StopThreadAndWait();
}

int CMshell::Init(const char* name) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_name = name != nullptr ? name : "";
    return 0;
}

void CMshell::AddInternalCommands() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_commands = {"help", "trace", "queues", "threads"};
}

std::vector<std::string> CMshell::Commands() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_commands;
}

void CMshell::ThreadWorkFunction() {
    std::unique_lock<std::mutex> lk(m_lock);
    m_cond.wait(lk, [this] { return m_woken; });
}

void CMshell::WakeThread() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_woken = true;
    m_cond.notify_all();
}

CTimeTrace::CTimeTrace(int unit, int level) : m_unit(unit), m_level(level) {}

void CTimeTrace::TTPoint(int number, const char* text) {
    std::string t = text != nullptr ? text : "";
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_points.emplace_back(number, t);
    }
    TraceFormattedString(m_unit, m_level, "TTPoint %d: %s\n", number, t.c_str());
}

std::string CTimeTrace::Point(int number) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (const auto& p : m_points) {
        if (p.first == number) {
            return p.second;
        }
    }
    return "";
}

void ClassRTC::SetDateTimeFound(bool found) {
    m_found = found;
}
bool ClassRTC::DateTimeFound() const {
    return m_found;
}

bool ClassRTC::GetCurrentDateTimeLocal(M_DateTime& out) const {
    if (!m_found) {
        return false;
    }
    time_t now = time(nullptr);
    struct tm tmv;
    if (localtime_r(&now, &tmv) == nullptr) {
        return false;
    }
    out.Day = tmv.tm_mday;
    out.Month = tmv.tm_mon + 1;
    out.Year = tmv.tm_year + 1900;
    out.Hours = tmv.tm_hour;
    out.Minutes = tmv.tm_min;
    out.Seconds = tmv.tm_sec;
    return true;
}

int ClassRTC::GetLto() const {
    time_t now = time(nullptr);
    struct tm tmv;
    if (localtime_r(&now, &tmv) == nullptr) {
        return 0;
    }
    return static_cast<int>(tmv.tm_gmtoff / 60);
}

KadroTime time_now() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<KadroTime>(ts.tv_sec) * 1000000ull + static_cast<KadroTime>(ts.tv_nsec / 1000);
}

unsigned long long time_minus(KadroTime later, KadroTime earlier) {
    return later > earlier ? later - earlier : 0;
}
