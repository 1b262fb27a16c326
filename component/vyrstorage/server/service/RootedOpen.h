#pragma once
// Opening client paths by descriptor beneath the allowed root that holds
// them: links are followed only while they stay beneath that root, so a
// path swapped or linked out of it after a check opens nothing outside. The
// descriptors are O_PATH ones: nothing is opened for reading (a FIFO or a
// device never) until ReopenRegular has seen a regular file.
#include <string>

#include "vyrhost/unique_fd.h"

namespace storage {

// `path` (absolute) resolved beneath the longest allowed root it lies in; with
// `followLast` false a final link is the link itself. Empty with errno set
// (EXDEV for a way out of the root, EACCES for a path under no root).
vyrhost::UniqueFd OpenBeneathRoots(const std::string& path, bool followLast);
// A read-only, non-blocking descriptor of the file `pathFd` names, when it is a regular one.
vyrhost::UniqueFd ReopenRegular(int pathFd);
// A readable descriptor of the directory `pathFd` names.
vyrhost::UniqueFd ReopenDirectory(int pathFd);

}  // namespace storage
