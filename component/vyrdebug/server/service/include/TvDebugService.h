#pragma once
// The debug data store published as the binder service "TvDebugService".
// Request: int32 command, then its arguments (no interface token; the code is
// not looked at). 0 deinit, 1 read, 2 write, 3 print, 4 delete, 5 module info,
// 6 register event, 7 print to console.
#include <sys/types.h>

#include <string>
#include <vector>

#include "ITvDebugService.h"

namespace android {

class TvDebugService : public BnTvDebugService {
public:
    // Most argument strings a print request may carry.
    static const int kMaxPrintArgs = 255;

    static void instantiate();
    TvDebugService();

    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags = 0) override;

    // Callers allowed: root, the service's own user, and the users listed
    // (comma separated) in the property "vyr.debug.allowed_uids".
    static bool isCallerAllowed(uid_t uid);

protected:
    ~TvDebugService() override;

private:
    // Reads `n` NUL-terminated strings; false when one is missing.
    static bool readStrings(const Parcel& data, size_t n, std::vector<std::string>* out);
};

}  // namespace android
