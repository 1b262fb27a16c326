#pragma once
// Trace output of the framework: per-unit levels, a prefix, lines on
// standard error. A trace line is printed when tracing to the screen is on
// and its level is at least the unit's threshold.
#include <functional>
#include <mutex>
#include <string>

enum ETraceUnit {
    TRACE_KADROMSG = 2,
    TRACE_KADROMSGQUEUE = 3,
    TRACE_THREADOBJ = 4,
    TRACE_TOWQUEUE = 6,
    TRACE_TOSV = 11,
    TRACE_RPCMSGSRC = 14,
    TRACE_RPCMSGDEST = 15,
    TRACE_OBSERVE = 17,
    TRACE_3THMW = 41,
    TRACE_RTC_APP = 67,
    TRACE_PICTCTRL_EPGSC = 68,
    TRACE_FILESYSTEM_DRV = 70,
    TRACE_UNIT_COUNT = 128,
};

enum ETraceLevel {
    TRACELEVEL_ALL = 0,
    TRACELEVEL_DEBUG = 10,
    TRACELEVEL_INFO = 20,
    TRACELEVEL_WARNING = 30,
    TRACELEVEL_ERROR = 40,
    TRACELEVEL_OFF = 100,
};

class CKadroTrace {
public:
    void Init(const char* prefix, int units);
    void StartTraceToScreen();
    void SetTraceOnAll(int level);
    void SetTraceOn(int unit, int level);
    void SetTraceModeDirectPrint(int on);
    void PrintTimeStamp();
    bool Enabled(int unit, int level);
    // Writes one line (prefix, then the text as given).
    void Emit(const char* text);

    // Tests receive every emitted line here instead of standard error.
    using Hook = std::function<void(const std::string&)>;
    void SetHook(Hook hook);

private:
    std::mutex m_lock;
    std::string m_prefix;
    bool m_screen = false;
    int m_levels[TRACE_UNIT_COUNT] = {};
    int m_default = TRACELEVEL_OFF;
    Hook m_hook;
};

extern CKadroTrace kadroTrace;

void TraceFormattedString(int unit, int level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void FormattedStringToStdout(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
