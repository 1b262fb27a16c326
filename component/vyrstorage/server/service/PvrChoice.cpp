#define LOG_TAG "Storage@ManagerService"
#include "PvrChoice.h"

#include <cstring>

#include "StorageLog.h"

namespace storage {
namespace {
constexpr size_t kIdentityLen = 17;  // ".YYYYMMDDNNNN.ide"

bool atLeastLimit(uint64_t size, int limit) {
    // The limit is widened with its sign, so a negative limit is never reached.
    return size >= static_cast<uint64_t>(static_cast<int64_t>(limit));
}

// The stops before a selection step; after a mount pass a chosen device
// stops it, after an unmount pass a missing one does.
bool PvrSelectionStops(const PvrSettings& s, bool chosen, PvrPass pass) {
    if (!s.rec && !s.tshift) {
        STORAGE_LOGD("TV not support Tsh and Rec\n");
        return true;
    }
    if (s.sizeLimit == 0) {
        STORAGE_LOGE("DevSizeLimit: 0/MB\n");
        return true;
    }
    if (pass == PvrPass::AfterMount && chosen) {
        STORAGE_LOGD("PvrDevState = true when new device plugin\n");
        return true;
    }
    if (pass == PvrPass::AfterUnmount && !chosen) {
        STORAGE_LOGD("PvrDevState = false when device plugout or partition umount\n");
        return true;
    }
    return false;
}

bool identityMatches(const PvrSettings& s, const std::string& found) {
    return s.identity.size() == kIdentityLen && s.identity == found;
}
}  // namespace

bool FitForPvr(const SConnectedDevice& dev, const PvrSettings& s) {
    if (dev.mountPoint[0] == '\0' || !atLeastLimit(dev.devSize, s.sizeLimit)) {
        return false;
    }
    bool ext4 = std::strcmp(dev.fsType, "ext4") == 0;
    bool vfat = std::strcmp(dev.fsType, "vfat") == 0;
    return (s.tshift && (ext4 || vfat)) || (s.rec && ext4);
}

PvrChoice ChoosePvrDevice(const PvrSettings& s, bool chosen, PvrPass pass,
                          const std::vector<SConnectedDevice>& devs,
                          const std::vector<std::string>& identities) {
    PvrChoice choice;
    if (PvrSelectionStops(s, chosen, pass)) {
        return choice;
    }
    if (devs.empty()) {
        STORAGE_LOGD("m_DeviceCnt = 0. No USB Ext device plugin.\n");
        choice.letGo = pass == PvrPass::AfterUnmount;
        return choice;
    }
    std::vector<int> fits;
    int match = -1;
    for (size_t i = 0; i < devs.size(); ++i) {
        if (!FitForPvr(devs[i], s)) {
            continue;
        }
        fits.push_back(static_cast<int>(i));
        if (match < 0 && i < identities.size() && identityMatches(s, identities[i])) {
            match = static_cast<int>(i);
        }
    }
    if (pass == PvrPass::AfterMount) {
        if (s.identity == "no") {
            // No device chosen yet: the first fit one that takes an identity file.
            for (int i : fits) {
                choice.candidates.push_back({i, true});
            }
        } else if (match >= 0) {
            choice.candidates.push_back({match, false});
        }
        if (!fits.empty() && (s.identity == "no" || match < 0)) {
            choice.candidates.push_back({fits[0], true});
        }
        return choice;
    }
    if (match >= 0) {
        return choice;  // the device of the stored identity is still there
    }
    choice.letGo = true;
    if (!fits.empty()) {
        choice.candidates.push_back({fits[0], true});
    }
    return choice;
}

void FillPvrGuideInfo(const PvrSettings& s, bool chosen, SStoragePvrDevGuideInfo* info) {
    info->bShow = VYR_FALSE;
    info->enEvt = PLUGIN_EVENT_BUTT;
    info->s32PartitionNum = 0;
    if (PvrSelectionStops(s, chosen, PvrPass::AfterMount)) {
        return;
    }
    if (info->s32ConnectedDevNum == 0) {
        STORAGE_LOGD("m_DeviceCnt = 0. No USB Ext device plugin.\n");
        return;
    }
    info->bShow = VYR_TRUE;
    if (s.tshift) {
        const SConnectedDevice* best = nullptr;
        for (int i = 0; i < info->s32ConnectedDevNum; ++i) {
            const SConnectedDevice& d = info->astConnectedDev[i];
            if (d.mountPoint[0] != '\0' && atLeastLimit(d.devSize, s.sizeLimit) &&
                (best == nullptr || d.devSize < best->devSize)) {
                best = &d;
            }
        }
        if (best == nullptr) {
            info->enEvt = PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_TSH;
        } else {
            info->enEvt = PLUGIN_EVENT_REQUEST_FORMAT_PARTITION;
            info->s32PartitionNum = 1;
            info->astPartition[0] = *best;
        }
        return;
    }
    for (int i = 0; i < info->s32ConnectedDevNum; ++i) {
        const SConnectedDevice& d = info->astConnectedDev[i];
        if (d.mountPoint[0] != '\0' && atLeastLimit(d.devSize, s.sizeLimit)) {
            info->astPartition[info->s32PartitionNum++] = d;
        }
    }
    info->enEvt = info->s32PartitionNum == 0   ? PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_RECORD
                  : info->s32PartitionNum == 1 ? PLUGIN_EVENT_REQUEST_FORMAT_PARTITION
                                               : PLUGIN_EVENT_REQUEST_SELECT_PARTITION;
}

}  // namespace storage
