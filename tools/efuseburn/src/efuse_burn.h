#pragma once
// One run of the efuse and boot-image writer; every path under the root prefix.
#include <cstddef>
#include <sys/types.h>

namespace efuseburn {

// Returns 0 when the three boot-loader locations were written, -1 when the
// run stopped at the printed step.
int burnRun();

// Test seam: the reads of both images (default ::read).
using ReadFn = ssize_t (*)(int fd, void* buf, size_t count);
void setImageReader(ReadFn fn);

}  // namespace efuseburn
