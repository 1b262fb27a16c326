#define LOG_TAG "Storage@ManagerService"
#include "MountPass.h"

#include <algorithm>
#include <cctype>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <unistd.h>

#include "BlockProbe.h"
#include "KadroFile.h"
#include "MountTable.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "VolumeLabel.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/runtime_dir.h"
#include "vyrhost/sleep_seam.h"

namespace storage {
namespace {
// A stick's set-id programs and device nodes grant nothing on this system.
const std::string kStickOptions = "nosuid,nodev";

struct MountPlan {
    storage::Argv mount;    // the command; options, device and mount point follow
    storage::Argv options;  // with the "--" that ends them where the tool takes one
    storage::Argv repair;   // device follows; empty for none
};

MountPlan planFor(int fsId, const std::string& type) {
    switch (fsId) {
        case 0x01:
        case 0x04:
        case 0x06:
        case 0x0B:
        case 0x0C:
        case 0x0E:
            return {
                {"mount", "-w"}, {"-o", "rw,utf8,umask=000,fmask=000,dmask=000," + kStickOptions, "--"}, {}};
        case 0x07:
            // The driver takes no "--"; the device is always a "/dev/" path.
            return {{"ntfs-3g"}, {"-o", "rw,nls=utf8,umask=000,fmask=000,dmask=000," + kStickOptions}, {}};
        case 0x83:
            return {
                {"mount", "-t", type, "-w"}, {"-o", kStickOptions, "--"}, {"e2fsck", "-f", "-p", "-v", "--"}};
        default:
            if (fsId != 0) {
                STORAGE_LOGW("<FS> unknown filesystem id: %02x\n", fsId);
            }
            return {{"mount", "-w"}, {"-o", kStickOptions, "--"}, {}};
    }
}

bool mountedUnderRoot(const std::vector<storage::MountEntry>& table, const std::string& device,
                      const std::string& root) {
    for (const storage::MountEntry& m : table) {
        if (m.device == device && storage::IsUnder(m.mountPoint, root)) {
            return true;
        }
    }
    return false;
}

void copyField(unsigned char* dst, size_t room, const std::string& s) {
    size_t n = s.size() < room - 1 ? s.size() : room - 1;
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

// One pass at a time; the devices jobs hold from them.
std::mutex g_passLock;
std::multiset<std::string> g_heldDevices;

bool heldFromPasses(const std::string& device) {
    for (const std::string& held : g_heldDevices) {
        if (DeviceNamedBy(device, held)) {
            return true;
        }
    }
    return false;
}

struct MountPass {
    int num_new_mounted = 0;
    int num_already_mounted = 0;
    std::vector<SStorageHotPlugInfo> volumes;
};

// One probed device; false stops the pass (the mount root cannot be made).
bool mountOne(const std::string& name, MountPass* ctx) {
    const std::string root = storage::MountRoot();
    const std::string device = "/dev/" + name;
    if (heldFromPasses(device)) {
        STORAGE_LOGW("<FS> '%s' is being rewritten: not mounted now\n", device.c_str());
        return true;
    }
    storage::ProbeResult probe;
    if (!storage::ProbeBlockDevice(device, &probe)) {
        return true;  // no file system on it: the probe does not list it
    }
    STORAGE_LOGI("line: '%s: TYPE=\"%s\"'\n", device.c_str(), probe.type.c_str());
    if (device.size() >= 32) {
        STORAGE_LOGW("invalid line format: '%s'\n", device.c_str());
        return true;
    }
    std::string type = probe.type.size() <= 10 ? probe.type : "";
    if (mountedUnderRoot(storage::ReadMountTable(), device, root)) {
        ++ctx->num_already_mounted;
        STORAGE_LOGD("<FS> this partition '%s' is already mounted.\n", device.c_str());
        return true;
    }
    STORAGE_LOGD("try to mount: '%s' fs='%s'\n", device.c_str(), type.c_str());
    int fsId = storage::get_fs_id(type);
    if (fsId == 0) {
        STORAGE_LOGW("unknown filesystem in '%s'\n", device.c_str());
    } else if (fsId == -1) {
        STORAGE_LOGW("<FS> 'filesystem '%s' not supported\n", type.c_str());
        return true;
    }
    storage::get_dev_connection_type(("/dev/" + storage::DiskNameOf(name)).c_str());
    if (vyrhost::makeDirs(root, 0755) != 0) {
        STORAGE_LOGE("creating '%s' failed\n", root.c_str());
        return false;
    }
    std::string mountPoint;
    if (!storage::MountPointFor(name, &mountPoint) || !vyrhost::isSafeFileName(name)) {
        return true;
    }
    if (vyrhost::makeDirs(mountPoint, 0755) != 0) {
        return true;
    }
    MountPlan plan = planFor(fsId, type);
    bool repaired = false;
    for (;;) {
        storage::Argv argv = plan.mount;
        argv.insert(argv.end(), plan.options.begin(), plan.options.end());
        argv.push_back(device);
        argv.push_back(mountPoint);
        STORAGE_LOGD("mount cmd: %s %s %s %s\n", storage::joined(plan.mount).c_str(),
                     storage::joined(plan.options).c_str(), device.c_str(), mountPoint.c_str());
        int rc = storage::call_system(argv);
        if (rc == 0) {
            break;
        }
        STORAGE_LOGE("<FS>: mount was NOT successful (rc=%d)\n", rc);
        STORAGE_LOGE("<FS>: or the filesystem needs a check\n");
        STORAGE_LOGE("<FS>: or sector size mismatch!\n");
        if (plan.repair.empty() || repaired) {
            rmdir(mountPoint.c_str());
            return true;
        }
        STORAGE_LOGW("<FS>: try to repair the filesystem:  %s %s\n", storage::joined(plan.repair).c_str(),
                     device.c_str());
        storage::Argv repair = plan.repair;
        repair.push_back(device);
        storage::call_system(repair);
        sync();
        repaired = true;
    }
    sync();
    ++ctx->num_new_mounted;
    char label[32] = {};
    storage::get_label_for_dev_name(device.c_str(), label, sizeof(label));
    std::string fsType = storage::PartitionFsType(mountPoint);
    STORAGE_LOGD("new mounted %d device %s. fs type: %s\n", ctx->num_new_mounted, device.c_str(),
                 fsType.c_str());
    SStorageHotPlugInfo info = {};
    info.u16LabelLen = static_cast<uint16_t>(strlen(label));
    copyField(info.mountPoint, sizeof(info.mountPoint), mountPoint);
    copyField(info.label, sizeof(info.label), label);
    copyField(reinterpret_cast<unsigned char*>(info.fsType), sizeof(info.fsType), fsType);
    ctx->volumes.push_back(info);
    return true;
}

struct UnmountPass {
    int num_unmounted = 0;
    const char* unmount_connected_device = nullptr;
    std::vector<std::string> mountPoints;
};

bool deviceListed(const std::string& device) {
    if (device.compare(0, 5, "/dev/") != 0) {
        return false;
    }
    std::string name = device.substr(5);
    for (const std::string& n : storage::ListStorageDevices()) {
        if (n == name) {
            storage::ProbeResult probe;
            return storage::ProbeBlockDevice(device, &probe);
        }
    }
    return false;
}

std::string kernelName(const std::string& path) {
    return path.compare(0, 5, "/dev/") == 0 ? path.substr(5) : path;
}

}  // namespace

bool DeviceNamedBy(const std::string& device, const std::string& name) {
    const std::string dev = kernelName(device);
    const std::string want = kernelName(name);
    if (want.empty() || dev.compare(0, want.size(), want) != 0) {
        return false;
    }
    std::string rest = dev.substr(want.size());
    if (rest.empty()) {
        return true;
    }
    // A disk whose name ends in a digit numbers its partitions after a 'p'.
    if (std::isdigit(static_cast<unsigned char>(want.back()))) {
        if (rest[0] != 'p') {
            return false;
        }
        rest.erase(0, 1);
    }
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

namespace {

void unmountOne(const storage::MountEntry& entry, UnmountPass* ctx) {
    STORAGE_LOGI("line: %s on %s type %s \n", entry.device.c_str(), entry.mountPoint.c_str(),
                 entry.type.c_str());
    if (entry.device.empty() || entry.device.size() >= 32) {
        STORAGE_LOGW("line: %s\n", entry.device.c_str());
        return;
    }
    bool gone = !deviceListed(entry.device);
    if (!gone && ctx->unmount_connected_device != nullptr &&
        DeviceNamedBy(entry.device, ctx->unmount_connected_device)) {
        gone = true;
    }
    if (!gone) {
        STORAGE_LOGI(" Device %s is still active\n ", entry.device.c_str());
        return;
    }
    STORAGE_LOGD("umount %s from %s \n", entry.mountPoint.c_str(), entry.device.c_str());
    std::string swapFile = entry.mountPoint + "/.swapfile";
    if (utils::file::isFileExisting(swapFile)) {
        utils::file::swapoff(swapFile);
    }
    for (int attempt = 1;; ++attempt) {
        if (storage::call_system({"umount", "-fl", "--", entry.mountPoint}) == 0) {
            break;
        }
        STORAGE_LOGW("umount %s failed (after 2s retry %d)\n", entry.mountPoint.c_str(), attempt);
        vyrhost::sleepMs(2000);
        if (attempt == 2) {
            return;
        }
    }
    ++ctx->num_unmounted;
    utils::file::remove(entry.mountPoint);
    ctx->mountPoints.push_back(entry.mountPoint);
}
}  // namespace

MountPassResult RunMountPass() {
    std::lock_guard<std::mutex> lk(g_passLock);
    MountPass ctx;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ctx = MountPass();
        for (const std::string& name : storage::ListStorageDevices()) {
            if (!mountOne(name, &ctx)) {
                break;
            }
        }
        ctx.num_new_mounted += MountMtpDevices();
        STORAGE_LOGD("mounted new devices: %d\n", ctx.num_new_mounted);
        if (ctx.num_new_mounted > 0 || attempt == 1) {
            break;
        }
        STORAGE_LOGI("Mount again after blkid!\n");
        vyrhost::sleepMs(5000);
    }
    MountPassResult result;
    result.mounted = ctx.num_new_mounted;
    result.volumes = std::move(ctx.volumes);
    return result;
}

bool NamesStorageDevice(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (const std::string& n : storage::ListStorageDevices()) {
        if (DeviceNamedBy(n, name)) {
            return true;
        }
    }
    for (int slot = 0; slot < 8; ++slot) {
        char id[32];
        if (storage::mtp_read_procfs(slot, "id", id, sizeof(id)) > 0 && name == id) {
            return true;
        }
    }
    return false;
}

bool NamesMountedDevice(const std::string& name) {
    const std::string root = storage::MountRoot();
    for (const storage::MountEntry& m : storage::ReadMountTable()) {
        if (storage::IsUnder(m.mountPoint, root) && DeviceNamedBy(m.device, name)) {
            return true;
        }
    }
    return false;
}

bool IsMountedDevice(const std::string& name) {
    const std::string want = kernelName(name);
    const std::string root = storage::MountRoot();
    for (const storage::MountEntry& m : storage::ReadMountTable()) {
        if (!want.empty() && storage::IsUnder(m.mountPoint, root) && kernelName(m.device) == want) {
            return true;
        }
    }
    return false;
}

UnmountPassResult RunUnmountPass(const char* pDevName) {
    if (pDevName != nullptr) {
        STORAGE_LOGI("--- force unmount of '%s'\n", pDevName);
    }
    std::lock_guard<std::mutex> lk(g_passLock);
    UnmountPass ctx;
    ctx.unmount_connected_device = pDevName;
    const std::string root = storage::MountRoot();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const storage::MountEntry& m : storage::ReadMountTable()) {
            if (storage::IsUnder(m.mountPoint, root)) {
                unmountOne(m, &ctx);
            }
        }
        ctx.num_unmounted += UnmountMtpDevices();
        STORAGE_LOGD("unmounted devices: %d\n", ctx.num_unmounted);
        if (ctx.num_unmounted > 0 || attempt == 1) {
            break;
        }
        STORAGE_LOGI("Unmount again after blkid!\n");
        vyrhost::sleepMs(5000);
    }
    UnmountPassResult result;
    result.unmounted = ctx.num_unmounted;
    result.mountPoints = std::move(ctx.mountPoints);
    return result;
}

void HoldDeviceFromPasses(const std::string& device) {
    std::lock_guard<std::mutex> lk(g_passLock);
    g_heldDevices.insert(device);
}

void ReleaseDeviceToPasses(const std::string& device) {
    std::lock_guard<std::mutex> lk(g_passLock);
    auto it = g_heldDevices.find(device);
    if (it != g_heldDevices.end()) {
        g_heldDevices.erase(it);
    }
}

int MountMtpDevices() {
    STORAGE_LOGD("Mount mtp device!\n");
    const std::string root = storage::MountRoot();
    int count = 0;
    for (int slot = 0; slot < 8; ++slot) {
        char state[8];
        if (storage::mtp_read_procfs(slot, "mount", state, sizeof(state)) < 1 || state[0] != '0') {
            continue;
        }
        char id[32];
        if (storage::mtp_read_procfs(slot, "id", id, sizeof(id)) < 1 || !vyrhost::isSafeFileName(id, 31) ||
            id[0] == '-') {
            continue;  // an id that is no plain name would leave the mount root or read as an option
        }
        STORAGE_LOGD("need to mount %s\n", id);
        std::string mountPoint = root + "/" + id;
        if (vyrhost::makeDirs(mountPoint, 0755) != 0) {
            STORAGE_LOGE("***E: cannot create %s\n", mountPoint.c_str());
            return 0;
        }
        if (storage::call_system({"mount", "-t", "mptpfs", "-o", kStickOptions, "--", id, mountPoint}) != 0) {
            STORAGE_LOGE("***E: mount %s %s\n", id, mountPoint.c_str());
            return 0;
        }
        ++count;
    }
    return count;
}

int UnmountMtpDevices() {
    STORAGE_LOGI("Unmount Mtp device!\n");
    const std::string root = storage::MountRoot();
    int count = 0;
    for (const storage::MountEntry& m : storage::ReadMountTable()) {
        if (m.type != "mptpfs" || !storage::IsUnder(m.mountPoint, root)) {
            continue;
        }
        STORAGE_LOGD("line: '%s'\n", m.device.c_str());
        bool attached = false;
        for (int slot = 0; slot < 8 && !attached; ++slot) {
            char id[32];
            attached = storage::mtp_read_procfs(slot, "id", id, sizeof(id)) > 0 && m.device == id;
        }
        if (attached) {
            continue;
        }
        STORAGE_LOGD("Need to unmount %s\n", m.device.c_str());
        storage::call_system({"umount", "-l", "--", m.mountPoint});
        rmdir(m.mountPoint.c_str());
        ++count;
    }
    return count;
}

}  // namespace storage
