// The disk benchmark tool's report as the storage service reads it back: any
// text, for the speeds and for every progress stage.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Benchmark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string report(reinterpret_cast<const char*>(data), size);
    uint32_t writeSpeed = 0, readSpeed = 0;
    (void)storage::ParseBenchmarkResult(report, &writeSpeed, &readSpeed);
    for (int progress = 0; progress < 8; ++progress) {
        (void)storage::NextBenchmarkProgress(static_cast<uint8_t>(progress), report);
    }
    return 0;
}
