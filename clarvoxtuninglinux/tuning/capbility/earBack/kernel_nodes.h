#pragma once
// The karaoke kernel driver's sysfs nodes: decimal text without a new line,
// each node opened and closed per write, paths below the root prefix.
#include <string>
#include <vector>

#define QV_KARAOKE_NODE_DIR "/sys/class/qvkaraoke"
// Longest node path, counted on the device path (without the root prefix).
#define QV_KARAOKE_NODE_PATH_MAX 62

// Writes `value` to node `name`; 0, or -1 (logged).
int write_node(const char* name, int value);

// The token handshakes with the driver: the answer is the token combined with
// the handshake constant when switching on, the token itself when off.
// 0, or -1 (logged) on any failure.
int karaokeSwitchHandshake(int on);
int micphoneSwitchHandshake(int on);

// Every node the backend opens, in no particular order.
std::vector<std::string> kernelEarBackNodeNames();
