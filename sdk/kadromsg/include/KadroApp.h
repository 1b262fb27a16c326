#pragma once
// Application start-up pieces of the framework: application init, the
// debug shell object with its thread, the time-trace points and the
// real-time clock.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ThreadObject.h"

int KadroAppInit();
int InitKadroMsgQueueMshell();
int InitThreadObjectMshell();

// The debug shell. This host has no debug console; the thread only waits
// until it is stopped, and the registered commands can be listed.
class CMshell : public CThreadObject {
public:
    ~CMshell() override;
    int Init(const char* name);
    void AddInternalCommands();
    const std::string& Name() const { return m_name; }
    std::vector<std::string> Commands();
    void ThreadWorkFunction() override;

protected:
    void WakeThread() override;

private:
    std::mutex m_lock;
    std::condition_variable m_cond;
    std::string m_name;
    std::vector<std::string> m_commands;
    bool m_woken = false;
};

extern CMshell mshell;

// Numbered time stamps of start-up steps.
class CTimeTrace {
public:
    CTimeTrace(int unit, int level);
    void TTPoint(int number, const char* text);
    // The text recorded at `number` ("" when none).
    std::string Point(int number);

private:
    std::mutex m_lock;
    int m_unit;
    int m_level;
    std::vector<std::pair<int, std::string>> m_points;
};

struct M_DateTime {
    int Day;
    int Month;
    int Year;
    int Hours;
    int Minutes;
    int Seconds;
};

class ClassRTC {
public:
    void SetDateTimeFound(bool found);
    bool DateTimeFound() const;
    // The local date and time; false when the date is not known yet.
    bool GetCurrentDateTimeLocal(M_DateTime& out) const;
    // The local time offset from UTC in minutes (the host's time zone at this moment).
    int GetLto() const;

private:
    bool m_found = false;
};

extern ClassRTC theRTC;

// The framework clock: a monotonic count in microseconds, and the units from `earlier`
// to `later` (0 when `earlier` is the later one).
typedef unsigned long long KadroTime;
KadroTime time_now();
unsigned long long time_minus(KadroTime later, KadroTime earlier);
