#pragma once
// Player reports: posted from the players' threads to the program's event
// runner, then turned into launcher commands and client events there.
#include <memory>

#include "EventHandler.h"

// The extras of one report.
struct VYR_EVT_PARAMS_S {
    int u32Ext1;
    int u32Ext2;
};

class mpEventHandler : public OHOS::AppExecFwk::EventHandler {
public:
    explicit mpEventHandler(const std::shared_ptr<OHOS::AppExecFwk::EventRunner>& runner)
        : EventHandler(runner) {}
    void ProcessEvent(const OHOS::AppExecFwk::InnerEvent::Pointer& event) override;
};

// The report function both players get.
void mpCallbackHandler(int msg, int ext1, int ext2);
// Sets handler_; reports that came in before it are posted now, in order.
void mpSetEventHandler(const std::shared_ptr<mpEventHandler>& handler);
// The translation of one report, on the runner's thread.
void mpHandleEvent(int msg, int ext1, int ext2);
// One command to the launcher ("pemoralite"); parameter may be null.
bool sendMediaCmd(const char* command, const char* parameter);
