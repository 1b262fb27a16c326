#pragma once
// What the layer's callbacks reported, in order, recorded from the loop
// thread and waited for from the test thread.
#include <algorithm>
#include <string>
#include <vector>

#include "vyrtest/wait.h"

namespace dbustest {

class Events : public vyrtest::Recorder<std::string> {
public:
    std::vector<std::string> all() const { return values(); }
    int count(const std::string& event) const {
        std::vector<std::string> v = values();
        return static_cast<int>(std::count(v.begin(), v.end(), event));
    }
    // Waits until `event` was reported `times` times; the timeout is the failure path.
    bool waitFor(const std::string& event, int times = 1, int timeoutMs = 20000) {
        return waitUntil(
            [&](const std::vector<std::string>& v) { return std::count(v.begin(), v.end(), event) >= times; },
            timeoutMs);
    }
};

}  // namespace dbustest
