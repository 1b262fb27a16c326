#pragma once
// Power cuts in tests: a forked child runs a write step over and over and is
// SIGKILLed after a random number of started steps, so the kill lands
// somewhere inside a write.
#include <functional>
#include <string>
#include <vector>

namespace vyrtest {

// Runs `trials` kills, the number of steps from `seed`; `step(trial, n)` is
// the child's n-th write of that trial (it runs in the child only). `started`
// (when given) gets each trial's count of steps seen starting: all but the
// last of them had returned. False, with `error` set, when a child stops
// reporting for 30 s or cannot be forked.
bool killDuringWrites(int trials, unsigned seed, const std::function<void(int, int)>& step,
                      std::string* error, std::vector<int>* started = nullptr);

// Names in `dir` that start with `prefix`.
int countEntries(const std::string& dir, const std::string& prefix);

}  // namespace vyrtest
