#pragma once
// The VBI slicer "/dev/vbi" as a FIFO under the test's root, held open for
// writing so the capture's open and polls see a writer (its requests fail,
// which the capture tolerates). While it lives, the device seam records the
// descriptors every open answers and the count of every read.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "vyrhost/unique_fd.h"
#include "vyrtest/wait.h"

namespace vyrtest {

class VbiSlicer {
public:
    VbiSlicer();   // installs the recording hook only
    ~VbiSlicer();  // removes the hook
    VbiSlicer(const VbiSlicer&) = delete;
    VbiSlicer& operator=(const VbiSlicer&) = delete;

    // Makes the FIFO under the current root and opens its writing end; false on failure.
    bool make();
    // Writes bytes for the capture to read; false when not all were taken.
    bool send(const void* bytes, size_t len) const;

    Recorder<int> opens;      // descriptors (or -1) of the opens, in order
    Recorder<ssize_t> reads;  // results of the reads, in order

private:
    vyrhost::UniqueFd m_writer;
};

}  // namespace vyrtest
