#pragma once
// Service names of the application and surface managers (stand-in appmgrd).
namespace appmgr {
constexpr const char* kGamService = "gam";
constexpr const char* kSamService = "sam";
// Event types the managers raise to their clients; data carries "target".
constexpr int kEvtAsyncCmd = 0;
constexpr int kEvtSyncCmd = 1;
constexpr int kEvtRecord = 0;
}  // namespace appmgr
