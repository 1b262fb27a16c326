#pragma once
// The karaoke kernel driver's sysfs node set as plain files under a root, and
// a log of the order in which they are written.
#include <cstdint>
#include <string>
#include <vector>

#include "vyrhost/unique_fd.h"

namespace vyrtest {

// Creates every node under `root` (the host folder that stands for "/"):
// empty files, but "tt" holding `token` in decimal and "bm_com_v2" holding
// `micToken` in hexadecimal. False when a file cannot be made.
bool makeKaraokeNodes(const std::string& root, uint32_t token = 12345, uint32_t micToken = 0x1a2b);

// Host path and text of node `name` ("" when missing).
std::string karaokeNodePath(const std::string& root, const std::string& name);
std::string readKaraokeNode(const std::string& root, const std::string& name);

// Nodes of `root` opened for writing by any process, in the order their
// writers closed them (inotify); a node written twice shows twice.
class KaraokeNodeLog {
public:
    explicit KaraokeNodeLog(const std::string& root);
    bool ok() const { return m_fd.valid(); }
    // Nodes written since the last call, oldest first.
    std::vector<std::string> take();

private:
    vyrhost::UniqueFd m_fd;
};

}  // namespace vyrtest
