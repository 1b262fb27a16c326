#pragma once
// Settings a deployment or a test may change through the environment: a
// whole decimal number within [lo, hi], read at every call; anything else
// (unset, empty, not a number, out of range) gives the fallback.
namespace vyrhost {

long long envSetting(const char* name, long long fallback, long long lo, long long hi);

}  // namespace vyrhost
