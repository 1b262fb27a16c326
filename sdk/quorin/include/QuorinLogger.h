#pragma once
// The platform logger: entries of a tag and an event name with key=value pairs
// and an optional message, written when the sink level is at or below the
// entry's level. Levels: below 10 debug, 10 info, 11 warning, 12 error,
// 13 critical.
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace quorin {
namespace utils {
namespace logger {

constexpr int kLevelInfo = 10;
constexpr int kLevelWarn = 11;
constexpr int kLevelError = 12;
constexpr int kLevelCritical = 13;

class LogEntry {
public:
    LogEntry(const std::string& source, const std::string& event);

    // Adds key=value; ',' ':' '=' and '\' in keys and values are escaped with '\'.
    LogEntry& d(const std::string& key, const std::string& value);
    LogEntry& d(const std::string& key, const char* value);
    LogEntry& d(const std::string& key, bool value);
    template <typename T, typename = typename std::enable_if<std::is_arithmetic<T>::value>::type>
    LogEntry& d(const std::string& key, T value) {
        std::ostringstream os;
        os << +value;
        return d(key, os.str());
    }
    // Free text after the pairs.
    LogEntry& m(const std::string& message);

    const std::string& str() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
    bool m_hasPairs = false;
};

class Logger {
public:
    bool shouldLog(int level) const;
    void log(int level, const LogEntry& entry);
};

Logger& getConsoleLogger();

class LoggerSinkManager {
public:
    using Sink = std::function<void(int level, const std::string& line)>;

    static LoggerSinkManager& instance();
    void setLevel(int level);
    int getLevel() const;
    // Replaces standard error as the destination (tests capture entries);
    // an empty function restores it.
    void setSink(Sink sink);
    void write(int level, const std::string& text);

private:
    LoggerSinkManager() = default;
};

void loggerError(const LogEntry& entry);
void loggerWarn(const LogEntry& entry);

}  // namespace logger
}  // namespace utils
}  // namespace quorin
