#include "npt_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
int g_level = NPT_LOG_LEVEL_WARNING;
int g_outputs = 2;

struct LevelName {
    const char* name;
    int level;
};
const LevelName kLevels[] = {{"FATAL", NPT_LOG_LEVEL_FATAL},
                             {"SEVERE", NPT_LOG_LEVEL_SEVERE},
                             {"WARNING", NPT_LOG_LEVEL_WARNING},
                             {"INFO", NPT_LOG_LEVEL_INFO},
                             {"FINE", NPT_LOG_LEVEL_FINE},
                             {"FINER", NPT_LOG_LEVEL_FINER},
                             {"FINEST", NPT_LOG_LEVEL_FINEST},
                             {"ALL", 0},
                             {"OFF", 32767}};

bool parseLevel(const std::string& text, int* level) {
    for (const LevelName& l : kLevels) {
        if (strcasecmp(text.c_str(), l.name) == 0) {
            *level = l.level;
            return true;
        }
    }
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 32767) {
        return false;
    }
    *level = static_cast<int>(v);
    return true;
}

const char* levelName(int level) {
    for (const LevelName& l : kLevels) {
        if (level >= l.level) {
            return l.name;
        }
    }
    return "ALL";
}

}  // namespace

NPT_Result NPT_LogManager::Configure(const char* config) {
    static const char kPrefix[] = "plist:";
    if (config == nullptr || std::strncmp(config, kPrefix, sizeof kPrefix - 1) != 0) {
        return NPT_FAILURE;
    }
    int level = -1;
    int outputs = -1;
    std::string rest(config + sizeof kPrefix - 1);
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t end = rest.find(';', pos);
        if (end == std::string::npos) {
            end = rest.size();
        }
        std::string item = rest.substr(pos, end - pos);
        pos = end + 1;
        size_t eq = item.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        std::string key = item.substr(0, eq);
        std::string value = item.substr(eq + 1);
        if (key == ".level") {
            if (!parseLevel(value, &level)) {
                return NPT_FAILURE;
            }
        } else if (key == ".ConsoleHandler.outputs") {
            char* stop = nullptr;
            long v = std::strtol(value.c_str(), &stop, 10);
            if (value.empty() || *stop != '\0' || v < 0 || v > 3) {
                return NPT_FAILURE;
            }
            outputs = static_cast<int>(v);
        }
    }
    std::lock_guard<std::mutex> hold(g_lock);
    if (level >= 0) {
        g_level = level;
    }
    if (outputs >= 0) {
        g_outputs = outputs;
    }
    return NPT_SUCCESS;
}

bool NPT_LogManager::Enabled(int level) {
    std::lock_guard<std::mutex> hold(g_lock);
    return level >= g_level && g_outputs != 0;
}

int NPT_LogManager::Level() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_level;
}

int NPT_LogManager::Outputs() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_outputs;
}

void NPT_LogManager::Log(int level, const char* file, int line, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const char* base = std::strrchr(file, '/');
    base = base != nullptr ? base + 1 : file;
    int outputs = Outputs();
    if (outputs & 1) {
        std::fprintf(stdout, "[upnp] %s: %s (%s:%d)\n", levelName(level), text, base, line);
        std::fflush(stdout);
    }
    if (outputs & 2) {
        std::fprintf(stderr, "[upnp] %s: %s (%s:%d)\n", levelName(level), text, base, line);
    }
}
