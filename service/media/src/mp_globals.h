#pragma once
// State the media playback program shares between its start-up, its command
// callbacks, the service object and the report translation.
#include <atomic>
#include <memory>

namespace OHOS {
namespace AppExecFwk {
class EventRunner;
}
}  // namespace OHOS

class mpEventHandler;

// Set by the exit commands and by a client's release; never cleared.
extern std::atomic<bool> bExit;
// Receiver of the player reports; set by start-up once the runner exists.
extern std::shared_ptr<mpEventHandler> handler_;
