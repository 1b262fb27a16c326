#pragma once
// Input event devices of the board (the keypad driver's evdev node), put at a
// path under /dev/input through the device seam: the node's file is made under
// the root prefix so a directory listing finds it, and its open is answered by
// the simulation. An evdev node answers the version and name requests and
// keeps the events written to it; a plain node refuses both requests, as a
// character device of another kind would.
#include <linux/input.h>

#include <string>
#include <vector>

namespace vyrsoc::sim {

void installInputDevice(const std::string& path, const std::string& name, bool evdev = true);
// Ends the takeover and removes the node's file.
void removeInputDevice(const std::string& path);
// Events written to the node since it was installed (or the last reset).
std::vector<input_event> inputEvents(const std::string& path);
// Descriptors of the node open now: a caller that leaks one shows here.
int inputOpenCount(const std::string& path);

}  // namespace vyrsoc::sim
