#pragma once
// Fixed waits of the hardware code go through here so that tests can record
// them instead of sleeping.
#include <cstdint>
#include <functional>

namespace vyrhost {

void sleepMs(uint32_t ms);
void sleepUs(uint64_t us);

// Replaces the real sleep (argument in microseconds); an empty function restores it.
void setSleepHook(std::function<void(uint64_t)> hook);

}  // namespace vyrhost
