#pragma once
// The service registry: one small file per published name ("<name>.svc":
// endpoint id, node id, pid) in the private "binder" folder of the runtime
// directory. Files are replaced whole; a lock file orders replacing and the
// removal of entries left by ended processes.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include <utils/Errors.h>

namespace android {
namespace detail {

struct RegistryEntry {
    uint64_t endpoint = 0;
    uint64_t node = 0;
    pid_t pid = 0;
    std::string raw;
};

// Names become file names, so a name that could change the path is refused.
bool validServiceName(const std::string& name);

status_t publishService(const std::string& name, uint64_t endpoint, uint64_t node);
bool readService(const std::string& name, RegistryEntry* entry);
// Removes the entry only when it still holds `raw` (a newer one stays).
void removeStaleService(const std::string& name, const std::string& raw);
std::vector<std::string> serviceNames();

}  // namespace detail
}  // namespace android
