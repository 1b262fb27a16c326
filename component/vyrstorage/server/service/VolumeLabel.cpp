#define LOG_TAG "Storage@ManagerService"
#include "VolumeLabel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

#include "BlockProbe.h"
#include "StorageCmdUtils.h"
#include "StorageLog.h"

namespace storage {

int get_fs_id(const std::string& name) {
    if (name == "vfat") {
        return 0x0B;
    }
    if (name == "ntfs" || name == "ntfs-3g" || name == "fuseblk" || name == "ufsd") {
        return 0x07;
    }
    if (name == "exfat") {
        return -1;
    }
    if (name == "ext2" || name == "ext3" || name == "ext4") {
        return 0x83;
    }
    return 0;
}

namespace {
bool gbkToUtf8(const std::string& in, std::string* out) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        STORAGE_LOGE("iconv_open (%s) fail. errno=%s.\n", "GBK", std::strerror(errno));
        return false;
    }
    char outBuf[128] = {};
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = outBuf;
    size_t dstLeft = sizeof(outBuf) - 1;
    bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) {
        STORAGE_LOGE("iconv (%s) fail. errno=%s.\n", "GBK", std::strerror(errno));
        return false;
    }
    *out = std::string(outBuf, static_cast<size_t>(dst - outBuf));
    return true;
}

void copyCut(char* dst, int len, const std::string& s) {
    size_t n = s.size() < static_cast<size_t>(len - 1) ? s.size() : static_cast<size_t>(len - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
}
}  // namespace

int get_label_for_dev_name(const char* pDeviceName, char* pLabel, int len) {
    if (pDeviceName == nullptr) {
        STORAGE_LOGE("Param pDeviceName is NULL!\n");
        return -1;
    }
    if (pLabel == nullptr || len <= 0) {
        return kReadBadBuffer;
    }
    ProbeResult probe;
    if (!ProbeBlockDevice(pDeviceName, &probe)) {
        STORAGE_LOGE("Get %s from system cmd blkid failed!\n", pDeviceName);
        return -1;
    }
    if (probe.label.empty()) {
        STORAGE_LOGE("pc is null!\n");
        return 1;
    }
    if (probe.label.size() > static_cast<size_t>(len - 1)) {
        STORAGE_LOGE("pc1 is null!\n");
        return 1;
    }
    copyCut(pLabel, len, probe.label);
    if (probe.type == "vfat") {
        std::string utf8;
        if (gbkToUtf8(probe.label, &utf8)) {
            copyCut(pLabel, len, utf8);
        } else {
            const char* name = std::strrchr(pDeviceName, '/');
            copyCut(pLabel, len, name != nullptr ? name + 1 : pDeviceName);
        }
    }
    return 0;
}

}  // namespace storage
