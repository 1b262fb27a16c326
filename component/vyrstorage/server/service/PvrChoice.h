#pragma once
// The choice of the recording device: a pure function of the recording
// settings, the current choice and the device records (with the identity
// file found on each). It returns what to do; the service carries it out
// (identity files, state, events).
#include <string>
#include <vector>

#include "StorageProperties.h"
#include "StorageRecords.h"

namespace storage {

enum class PvrPass { AfterMount, AfterUnmount };

// A device to try: its index in the records, and whether an identity file must be made on it.
struct PvrCandidate {
    int index;
    bool createIdentity;
};

struct PvrChoice {
    // The current device is given up: its mount point is announced as gone, and
    // without a candidate that works the service has no recording device.
    bool letGo = false;
    // Tried in order; the first that works becomes the recording device.
    std::vector<PvrCandidate> candidates;
};

// `identities[i]`: the name of the identity file found on devs[i] (empty for none).
PvrChoice ChoosePvrDevice(const PvrSettings& s, bool chosen, PvrPass pass,
                          const std::vector<SConnectedDevice>& devs,
                          const std::vector<std::string>& identities);

// A mounted device large enough whose file system the enabled features can use.
bool FitForPvr(const SConnectedDevice& dev, const PvrSettings& s);

// The guide record for the devices already in `info` (astConnectedDev, s32ConnectedDevNum):
// whether to show the guide, the event and the partitions it offers.
void FillPvrGuideInfo(const PvrSettings& s, bool chosen, SStoragePvrDevGuideInfo* info);

}  // namespace storage
