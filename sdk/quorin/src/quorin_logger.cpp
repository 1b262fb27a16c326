#include "QuorinLogger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <sys/syscall.h>
#include <unistd.h>

namespace quorin {
namespace utils {
namespace logger {

namespace {

std::atomic<int> g_level{kLevelInfo};
std::mutex g_sinkMutex;
LoggerSinkManager::Sink g_sink;

// A line break in a value would start a forged entry of its own: written as \n, \r.
bool appendLineBreak(std::string& out, char c) {
    if (c != '\n' && c != '\r') {
        return false;
    }
    out.push_back('\\');
    out.push_back(c == '\n' ? 'n' : 'r');
    return true;
}

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (appendLineBreak(out, c)) {
            continue;
        }
        if (c == ',' || c == ':' || c == '=' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
}

char levelLetter(int level) {
    if (level < kLevelInfo) {
        return 'D';
    }
    switch (level) {
        case kLevelInfo:
            return 'I';
        case kLevelWarn:
            return 'W';
        case kLevelError:
            return 'E';
        default:
            return 'C';
    }
}

}  // namespace

LogEntry::LogEntry(const std::string& source, const std::string& event) {
    m_text = source;
    m_text.push_back(':');
    m_text += event;
}

LogEntry& LogEntry::d(const std::string& key, const std::string& value) {
    m_text.push_back(m_hasPairs ? ',' : ':');
    m_hasPairs = true;
    appendEscaped(m_text, key);
    m_text.push_back('=');
    appendEscaped(m_text, value);
    return *this;
}

LogEntry& LogEntry::d(const std::string& key, const char* value) {
    return d(key, std::string(value != nullptr ? value : "null"));
}

LogEntry& LogEntry::d(const std::string& key, bool value) {
    return d(key, std::string(value ? "true" : "false"));
}

LogEntry& LogEntry::m(const std::string& message) {
    m_text.push_back(':');
    for (char c : message) {
        if (!appendLineBreak(m_text, c)) {
            m_text.push_back(c);
        }
    }
    return *this;
}

bool Logger::shouldLog(int level) const {
    return level >= g_level.load();
}

void Logger::log(int level, const LogEntry& entry) {
    if (shouldLog(level)) {
        LoggerSinkManager::instance().write(level, entry.str());
    }
}

Logger& getConsoleLogger() {
    static Logger logger;
    return logger;
}

LoggerSinkManager& LoggerSinkManager::instance() {
    static LoggerSinkManager manager;
    return manager;
}

void LoggerSinkManager::setLevel(int level) {
    g_level = level;
}

int LoggerSinkManager::getLevel() const {
    return g_level.load();
}

void LoggerSinkManager::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void LoggerSinkManager::write(int level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) {
        sink(level, text);
        return;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm;
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    // One write per line: lines of different threads never mix.
    std::string line;
    line.reserve(text.size() + 48);
    char head[64];
    std::snprintf(head, sizeof head, "%s.%03d %ld %c ", stamp, ms, static_cast<long>(::syscall(SYS_gettid)),
                  levelLetter(level));
    line += head;
    line += text;
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void loggerError(const LogEntry& entry) {
    getConsoleLogger().log(kLevelError, entry);
}

void loggerWarn(const LogEntry& entry) {
    getConsoleLogger().log(kLevelWarn, entry);
}

}  // namespace logger
}  // namespace utils
}  // namespace quorin
