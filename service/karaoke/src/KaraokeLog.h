#pragma once
// Log entries of the karaoke service (tag "KaraokeService").
#include "QuorinLogger.h"

namespace quorin {
namespace service {

namespace klog = quorin::utils::logger;

constexpr int kKaraokeLogLevel = klog::kLevelInfo;

inline klog::LogEntry karaokeEntry(const char* func) {
    return klog::LogEntry("KaraokeService", func);
}

inline void karaokeLog(int level, const klog::LogEntry& entry) {
    klog::getConsoleLogger().log(level, entry);
}

}  // namespace service
}  // namespace quorin
