#pragma once
// The shared fed uevent source, and block-device uevents for the storage tests.
#include <string>

#include "vyrtest/feed_uevent_source.h"

using vyrtest::InstallUeventFeed;
using vyrtest::UeventFeed;

inline std::string Uevent(const std::string& action, const std::string& devpath, const std::string& devtype) {
    return vyrtest::UeventText(action, devpath, {"SUBSYSTEM=block", "DEVTYPE=" + devtype});
}
