#pragma once
// Power cuts in tests: a forked child runs a write step over and over and is
// SIGKILLed after a random number of started steps, so the kill lands
// somewhere inside a write.
#include <functional>
#include <string>

namespace vyrtest {

// Runs `trials` kills with steps from `seed`; `step(n)` is the child's n-th
// write (it runs in the child only). False, with `error` set, when a child
// stops reporting for 30 s or cannot be forked.
bool killDuringWrites(int trials, unsigned seed, const std::function<void(int)>& step, std::string* error);

// Names in `dir` that start with `prefix`.
int countEntries(const std::string& dir, const std::string& prefix);

}  // namespace vyrtest
