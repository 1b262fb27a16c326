#pragma once
// GLib and GStreamer helpers of the stream player: sources on a given main
// context, owned element references and the player's log entries.
#include <memory>
#include <string>

#include <gst/gst.h>

#include "QuorinLogger.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

// Attaches an idle (intervalMs 0) or timeout source to ctx; its id, 0 on failure.
guint attachSource(GMainContext* ctx, guint intervalMs, GSourceFunc func, gpointer data);
// Destroys the source of that id on ctx; false when there is none.
bool removeSource(GMainContext* ctx, guint id);

struct ElementUnref {
    void operator()(GstElement* e) const { gst_object_unref(e); }
};
// A full (sunk) reference: released unless a bin took the element over.
using ElementRef = std::unique_ptr<GstElement, ElementUnref>;
ElementRef makeElement(const char* factory, const char* name);

using utils::logger::LogEntry;
void logAt(int level, const LogEntry& entry);
inline void logError(const LogEntry& entry) {
    logAt(utils::logger::kLevelError, entry);
}
inline void logInfo(const LogEntry& entry) {
    logAt(utils::logger::kLevelInfo, entry);
}
inline void logReason(const char* tag, const char* event, const std::string& reason) {
    logError(LogEntry(tag, event).d("reason", reason));
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
