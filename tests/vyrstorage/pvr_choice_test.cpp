// The recording-device choice as a function of settings, the current choice
// and the device records: which devices are tried, in which order, and when
// the current device is let go.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PvrChoice.h"

using storage::PvrPass;

namespace {
SConnectedDevice device(const char* mountPoint, const char* fsType, uint32_t megabytes) {
    SConnectedDevice d = {};
    std::strncpy(d.mountPoint, mountPoint, sizeof(d.mountPoint) - 1);
    std::strncpy(d.fsType, fsType, sizeof(d.fsType) - 1);
    d.devSize = megabytes;
    return d;
}

// Candidates as "index+" (an identity file is made) or "index".
std::string describe(const storage::PvrChoice& c) {
    std::string s = c.letGo ? "let go;" : "";
    for (const storage::PvrCandidate& k : c.candidates) {
        s += std::to_string(k.index) + (k.createIdentity ? "+" : "") + ";";
    }
    return s;
}

const std::string kStored = ".202601010042.ide";
}  // namespace

TEST(PvrChoiceTest, DevicesTriedAfterAPass) {
    // 0: too small, 1: vfat, 2: ext4 unmounted, 3 and 4: ext4 fit.
    std::vector<SConnectedDevice> devs = {device("/m/a", "ext4", 100), device("/m/b", "vfat", 4000),
                                          device("", "ext4", 4000), device("/m/d", "ext4", 4000),
                                          device("/m/e", "ext4", 8000)};
    storage::PvrSettings rec = {true, false, 1800, "no"};
    storage::PvrSettings stored = {true, false, 1800, kStored};
    storage::PvrSettings tshift = {false, true, 1800, "no"};
    storage::PvrSettings off = {false, false, 1800, kStored};
    storage::PvrSettings noLimit = {true, true, 0, kStored};
    std::vector<std::string> none(devs.size());
    std::vector<std::string> onFour = {"", "", "", ".202501010001.ide", kStored};
    struct Case {
        const char* name;
        storage::PvrSettings settings;
        bool chosen;
        PvrPass pass;
        std::vector<std::string> identities;
        std::string want;
    } cases[] = {
        {"no identity yet: every fit device, then the first again", rec, false, PvrPass::AfterMount, none,
         "3+;4+;3+;"},
        {"time shift takes vfat too", tshift, false, PvrPass::AfterMount, none, "1+;3+;4+;1+;"},
        {"the stored identity's device", stored, false, PvrPass::AfterMount, onFour, "4;"},
        {"stored identity nowhere: the first fit device", stored, false, PvrPass::AfterMount, none, "3+;"},
        {"already chosen: nothing after a mount", stored, true, PvrPass::AfterMount, none, ""},
        {"recording and time shift off", off, false, PvrPass::AfterMount, onFour, ""},
        {"no size limit", noLimit, false, PvrPass::AfterMount, onFour, ""},
        {"after an unmount the stored device is still there", stored, true, PvrPass::AfterUnmount, onFour,
         ""},
        {"after an unmount it is gone: let go, the first fit device", stored, true, PvrPass::AfterUnmount,
         none, "let go;3+;"},
        {"nothing chosen: nothing after an unmount", stored, false, PvrPass::AfterUnmount, none, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want,
                  describe(storage::ChoosePvrDevice(c.settings, c.chosen, c.pass, devs, c.identities)))
            << c.name;
    }
}

TEST(PvrChoiceTest, WithoutDevicesAnUnmountLetsGoAndAMountChoosesNothing) {
    storage::PvrSettings s = {true, false, 1800, kStored};
    EXPECT_EQ("let go;", describe(storage::ChoosePvrDevice(s, true, PvrPass::AfterUnmount, {}, {})));
    EXPECT_EQ("", describe(storage::ChoosePvrDevice(s, false, PvrPass::AfterMount, {}, {})));
    // Only ext4 or vfat of at least the limit count; a negative limit is never reached.
    std::vector<SConnectedDevice> ntfs = {device("/m/a", "ntfs", 4000)};
    EXPECT_EQ("", describe(storage::ChoosePvrDevice(s, false, PvrPass::AfterMount, ntfs, {""})));
    storage::PvrSettings negative = {true, false, -1, "no"};
    std::vector<SConnectedDevice> ext = {device("/m/a", "ext4", 4000)};
    EXPECT_EQ("", describe(storage::ChoosePvrDevice(negative, false, PvrPass::AfterMount, ext, {""})));
}

TEST(PvrChoiceTest, GuideRecordOffersWhatTheSettingsAndDevicesAllow) {
    struct Case {
        const char* what;
        bool rec, tshift, chosen;
        int limit;
        std::vector<uint32_t> sizes;  // mounted devices, in table order
        VYR_BOOL show;
        E_PLUGIN_EVENT evt;
        std::vector<uint32_t> offered;  // sizes of astPartition
    } cases[] = {
        {"nothing enabled", false, false, false, 1800, {4000}, VYR_FALSE, PLUGIN_EVENT_BUTT, {}},
        {"no limit", true, false, false, 0, {4000}, VYR_FALSE, PLUGIN_EVENT_BUTT, {}},
        {"already chosen", true, false, true, 1800, {4000}, VYR_FALSE, PLUGIN_EVENT_BUTT, {}},
        {"no device", true, true, false, 1800, {}, VYR_FALSE, PLUGIN_EVENT_BUTT, {}},
        {"time shift takes the smallest",
         false,
         true,
         false,
         1800,
         {1700, 4000, 2000},
         VYR_TRUE,
         PLUGIN_EVENT_REQUEST_FORMAT_PARTITION,
         {2000}},
        {"time shift without room",
         false,
         true,
         false,
         1800,
         {1700},
         VYR_TRUE,
         PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_TSH,
         {}},
        {"recording, two candidates",
         true,
         false,
         false,
         1800,
         {4000, 1000, 2000},
         VYR_TRUE,
         PLUGIN_EVENT_REQUEST_SELECT_PARTITION,
         {4000, 2000}},
        {"recording, one candidate",
         true,
         false,
         false,
         1800,
         {1800},
         VYR_TRUE,
         PLUGIN_EVENT_REQUEST_FORMAT_PARTITION,
         {1800}},
        {"recording without room",
         true,
         false,
         false,
         1800,
         {1799},
         VYR_TRUE,
         PLUGIN_EVENT_SPACE_NOT_ENOUGH_FOR_RECORD,
         {}},
    };
    for (const Case& c : cases) {
        auto info = std::make_unique<SStoragePvrDevGuideInfo>();
        std::memset(info.get(), 0, sizeof(*info));
        for (uint32_t size : c.sizes) {
            info->astConnectedDev[info->s32ConnectedDevNum++] = device("/mnt/pvr/shared/sda1", "ext4", size);
        }
        storage::PvrSettings s{c.rec, c.tshift, c.limit, "no"};
        storage::FillPvrGuideInfo(s, c.chosen, info.get());
        EXPECT_EQ(c.show, info->bShow) << c.what;
        EXPECT_EQ(c.evt, info->enEvt) << c.what;
        ASSERT_EQ(static_cast<int>(c.offered.size()), info->s32PartitionNum) << c.what;
        for (size_t i = 0; i < c.offered.size(); ++i) {
            EXPECT_EQ(c.offered[i], info->astPartition[i].devSize) << c.what;
        }
        EXPECT_EQ(static_cast<int>(c.sizes.size()), info->s32ConnectedDevNum) << c.what;
    }
}
