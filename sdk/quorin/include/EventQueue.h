#pragma once
// Priorities of queued events: among the events that are due, a more urgent
// one runs first; equal ones run in posting order.
#include <cstdint>

namespace OHOS {
namespace AppExecFwk {

class EventQueue {
public:
    enum class Priority : uint32_t {
        IMMEDIATE = 0,
        HIGH = 1,
        LOW = 2,  // the default
        IDLE = 3,
    };
};

}  // namespace AppExecFwk
}  // namespace OHOS
