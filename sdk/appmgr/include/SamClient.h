#pragma once
// Client of the surface manager: a program registers under its name, creates
// and destroys its displays, and is told through its handler when the manager
// starts or stops a voice recording for it (on a thread of the library).
#include <string>

#include <json/json.h>

enum SamRecordEvt {
    STARTING = 0,
    STOPPED = 1,
};

struct SAMHandler {
    void (*onSurfaceEvt)(int evt, const Json::Value& data);  // not raised by this manager
    void (*onRecordEvt)(int evt, const Json::Value& data);   // evt is a SamRecordEvt
};

// 0 when registered, -1 when the manager is not reachable. `handler` may be
// null and must outlive the registration.
int SAM_ClientInit(const std::string& name, SAMHandler* handler);
// 0 when created (destroyed); -1 without registration, for a display that
// exists already (does not exist), or without the manager.
int SAM_CreateDisplay(const std::string& display);
int SAM_DestroyDisplay(const std::string& display);
