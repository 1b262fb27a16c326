#pragma once
// GStreamer helpers the media and JPEG players share.
#include <mutex>

#include <gst/gst.h>

namespace mpgst {

// The URI to hand to playbin: a valid URI as it is (a file URI with its path
// under the device root), anything else taken as a file name. Newly allocated; null on failure.
gchar* mediaUri(const char* uriOrName);

// False (logged) when `uri` names a local file that is there but no regular
// file: a FIFO would block the state change in open() for ever and a device
// would be read without end. Other URIs and missing files are for the playbin.
bool localSourceUsable(const gchar* uri);

// The element that carries a sink's platform properties: the playbin's sink
// itself, or the real sink inside an auto-plugging wrapper bin. New reference or null.
GstElement* playbinSink(GstElement* playbin, const char* which);

// Name of a message's source for log lines ("?" without one).
const char* sourceName(GstMessage* msg);

// Property access that leaves objects without the property alone (logged).
bool hasProperty(GstElement* element, const char* name);
bool setBool(GstElement* element, const char* name, gboolean value);
bool setInt(GstElement* element, const char* name, int value);
bool getInt(GstElement* element, const char* name, int* value);

// The kept video sink, returned with a new reference. When none is kept it is
// fetched from `fetchFrom`, but only while that is still the `current` playbin
// (both read under `lock`): a message handled during a teardown keeps nothing.
// dropSink releases the kept one.
GstElement* keepSink(std::mutex& lock, GstElement*& slot, GstElement* fetchFrom, GstElement* const& current);
void dropSink(std::mutex& lock, GstElement*& slot);

// Current and pending state right now, without waiting.
bool stateNow(GstElement* element, GstState* current, GstState* pending);
// True when the element is in `state` with nothing pending.
bool restsIn(GstElement* element, GstState state);
// Waits without limit until the element's state has settled; returns its state.
GstState settledState(GstElement* element);
// Requests `state` and waits until it is reported (used by reset).
void setStateAndWait(GstElement* element, GstState state);

// Requests `state`: 0 for success or async, 10000 (logged) otherwise.
int requestState(GstElement* element, GstState state);
// The pre-roll rule: success or no preroll 0, async 10008, failure 10000.
int resultPreroll(GstStateChangeReturn ret);

// Removes a bus watch of the default context by id (0 is nothing).
void removeWatch(guint& id);

// A playbin `name` for `uri` (and `suburi` when not null) with `flags` and a
// bus watch on the default context; null (logged) when it cannot be made.
GstElement* newPlaybin(const char* name, const gchar* uri, const gchar* suburi, guint flags,
                       GstBusFunc onMessage, gpointer data, guint* watchId);

// Takes a playbin down: its bus watch, then (under `sinkLock`) the playbin pointer
// and the kept sink, then NULL and the last reference.
void teardownPlaybin(GstElement*& playbin, guint& watchId, std::mutex& sinkLock, GstElement*& keptSink);

}  // namespace mpgst
