#pragma once
// Sizes of a device in whole megabytes: what its file system reports when it
// is mounted under the mount root, else the block device's own size. Only
// device nodes of the service are ever opened, and only for reading.
#include <cstdint>
#include <string>

namespace storage {

struct DETERMINE_DEV_SIZE_CALLBACK_DATA {
    std::string devname;
    uint32_t total = 0;
    uint32_t used = 0;
    uint32_t available = 0;
};

// Total, used and available megabytes of the file system of `devname` mounted under the
// mount root (rounded up, as the usage tool reports them); all 0 when it is not mounted there.
void get_dev_usage(const std::string& devname, DETERMINE_DEV_SIZE_CALLBACK_DATA* data);
// The mounted total, else the block device's size; 0 when neither can be learned.
uint32_t determine_dev_size(const std::string& devname);
uint32_t determine_dev_used_size(const std::string& devname);
uint32_t determine_dev_size1(const std::string& devname);
// What can still be allocated: size minus used, negative when the report is inconsistent.
int32_t AllocatableMegabytes(uint32_t size, uint32_t used);

}  // namespace storage
