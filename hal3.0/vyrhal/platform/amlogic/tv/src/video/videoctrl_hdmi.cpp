// HDMI EDID, hot-plug and key installation of the video controller: the EDID
// images and their fill at init, the hot-plug thread, the HDCP keys and the
// DRM keys (Widevine, YouTube, PlayReady) handed to the secure store.
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalVideoCtrl.h"
#include "amlapi_hdmi.h"
#include "videoctrl_state.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@videoctl"

U8 pu32Edid_VYR_HDMI14[256];
U8 pu32Edid_VYR_HDMI20[256];

// A 1920x1080 TV's EDID (base block and one CEA extension), kept for the middleware.
const U8 edid_14[256] = {
    0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x05, 0xac, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x1a, 0x01, 0x03, 0x80, 0x73, 0x41, 0x78, 0x0a, 0xee, 0x91, 0xa3, 0x54, 0x4c, 0x99, 0x26,
    0x0f, 0x50, 0x54, 0x21, 0x08, 0x00, 0x81, 0xc0, 0xd1, 0xc0, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x3a, 0x80, 0x18, 0x71, 0x38, 0x2d, 0x40, 0x58, 0x2c,
    0x45, 0x00, 0x40, 0x84, 0x63, 0x00, 0x00, 0x1e, 0x01, 0x1d, 0x00, 0x72, 0x51, 0xd0, 0x1e, 0x20,
    0x6e, 0x28, 0x55, 0x00, 0x40, 0x84, 0x63, 0x00, 0x00, 0x1e, 0x00, 0x00, 0x00, 0xfd, 0x00, 0x17,
    0x4c, 0x0f, 0x51, 0x0f, 0x00, 0x0a, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x00, 0x00, 0xfc,
    0x00, 0x41, 0x4d, 0x4c, 0x20, 0x54, 0x56, 0x0a, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x01, 0x28,
    0x02, 0x03, 0x18, 0xf1, 0x45, 0x90, 0x04, 0x1f, 0x13, 0x03, 0x23, 0x09, 0x07, 0x07, 0x83, 0x01,
    0x00, 0x00, 0x65, 0x03, 0x0c, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa2,
};

// Header block of an HDCP key, kept for the middleware.
const U8 mHDCPKeyDefHeaderBuf[40] = {'H', 'D', 'C', 'P', '_', 'K', 'E', 'Y', 0x00, 0x01};

namespace {

constexpr U16 kEdidSize = 256;
constexpr int kEdidBins = 6;
constexpr uint32_t kHotPlugDelayMs = 800;
constexpr U32 kPlayReadyPublicFlag = 33;
constexpr U32 kPlayReadyPrivateFlag = 34;
constexpr U32 kManufacturerAddress = 645;

struct KeyRow {
    const char* file;
    const char* type;
};
const KeyRow kWidevine = {"/data/WIDEVINEKEY.bin", "0x11"};
const KeyRow kYouTube = {"/data/YOUTUBE.bin", "0x91"};
const KeyRow kPlayReadyPublic = {"/tmp/bgroupcert.dat.enc", "0x22"};
const KeyRow kPlayReadyPrivate = {"/tmp/zgpriv_protected.dat.enc", "0x21"};
const char kBuiltInPublic[] = "/orvell/app/key/playready/bgroupcert.dat.enc";
const char kBuiltInPrivate[] = "/orvell/app/key/playready/zgpriv_protected.dat.enc";

// The hot-plug thread of the last init; joined at exit if still running.
struct HotPlugThread {
    std::mutex lock;
    std::thread thread;
    ~HotPlugThread() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

HotPlugThread& hotPlug() {
    static HotPlugThread holder;
    return holder;
}

void hdmiHdcpThread() {
    ALOGD("Creat %s", "_HdmiHdcpThread");
    // The receiver needs the EDID in place before the source sees the line rise.
    vyrhost::sleepMs(kHotPlugDelayMs);
    VyrHalVideoCtrl::instance()->setHotPlugDetectHigh();
}

void edidset() {
    Aml_updateEdid(pu32Edid_VYR_HDMI14, pu32Edid_VYR_HDMI20, kEdidSize);
    HotPlugThread& holder = hotPlug();
    std::lock_guard<std::mutex> guard(holder.lock);
    if (holder.thread.joinable()) {
        holder.thread.join();
    }
    holder.thread = std::thread(hdmiHdcpThread);
}

// Manufacturer code 1 to 14 of the board; anything else is none (0).
U8 manufacturerCode() {
    U8 code = 0;
    if (VyrFlashEepReadByte(kManufacturerAddress, &code) != 0 || code < 1 || code > 14) {
        return 0;
    }
    return code;
}

// A key kept in /data after its install (Widevine, YouTube).
S32 installKeptKey(const KeyRow& row, U8* data, S32 length) {
    if (writeKeyFile(row.file, data, length) != 0) {
        return -1;
    }
    ::sync();
    S32 result = provisionKeyFile(row.type, row.file);
    ::sync();
    return result;
}

// A PlayReady key: from the buffer (the file goes after the install and the
// EEPROM flag records success), or without one the built-in file unless the
// board has a manufacturer code.
S32 installPlayReady(const KeyRow& row, const char* builtIn, U32 flag, const char* name, U8* data, S32 length,
                     U8 manufacturer) {
    if (length != 0) {
        if (writeKeyFile(row.file, data, length) != 0) {
            return -1;
        }
        ::sync();
        S32 result = provisionKeyFile(row.type, row.file);
        removeKeyFile(row.file);
        if (result == 0) {
            VyrFlashEepWriteByte(flag, 1);
        }
        return result;
    }
    if (manufacturer != 0) {
        return 0;
    }
    ALOGD("load %s function: %s ,line %d\n", name, "setKeyData", __LINE__);
    S32 result = provisionKeyFile(row.type, builtIn);
    ::sync();
    return result;
}

struct HdcpRow {
    HDCP_KEY_TYPE type;
    const char* version;
    int (*install)(unsigned char*, int, int);
};
const HdcpRow kHdcpRows[] = {{HDCP_KEY_TYPE_14, "1.4", SetHDCPKeyFromBuffer},
                             {HDCP_KEY_TYPE_22, "2.2", SetHDCP22KeyFromBuffer}};

const HdcpRow* hdcpRowOf(HDCP_KEY_TYPE type) {
    for (const HdcpRow& row : kHdcpRows) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// `caller` names the operation in the log lines.
S32 installHdcp(const HdcpRow& row, U8* key, U16 length, int updateNow, const char* caller) {
    if (row.install(key, length, updateNow) == 0) {
        ALOGD("function: %s ,line %d,update hdcp%s success,update %d\n", caller, __LINE__, row.version,
              updateNow);
        return 0;
    }
    ALOGD("function: %s ,line %d,update hdcp%s fail\n", caller, __LINE__, row.version);
    return -1;
}

}  // namespace

void joinHotPlugThread() {
    HotPlugThread& holder = hotPlug();
    std::lock_guard<std::mutex> guard(holder.lock);
    if (holder.thread.joinable()) {
        holder.thread.join();
    }
}

S32 Aml_updateEdid(U8* pu8Edid14Buf, U8* pu8Edid20Buf, U16 length) {
    char buffer[kEdidBins * kEdidSize];
    std::memset(buffer, 0, sizeof buffer);
    if (pu8Edid14Buf == nullptr || pu8Edid20Buf == nullptr || length > kEdidSize) {
        ALOGE("function: %s ,line %d,fill edid buf fail\n", __func__, __LINE__);
        return 0;
    }
    for (int bin = 0; bin < kEdidBins; ++bin) {
        const U8* image = bin % 2 == 0 ? pu8Edid14Buf : pu8Edid20Buf;
        std::memcpy(buffer + bin * kEdidSize, image, length);
    }
    SetHDMIEdid(kEdidBins, buffer, 0);
    vyr_edid_buf_len = length;
    ALOGD("function: %s ,line %d,fill edid buf success\n", __func__, __LINE__);
    return 0;
}

S32 Aml_updateHdcpKey(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyBuf, U16 length, VYR_BOOL) {
    const HdcpRow* row = hdcpRowOf(hdcpKeyType);
    return row != nullptr ? installHdcp(*row, pu8HdcpKeyBuf, length, 1, __func__) : 0;
}

S32 Aml_updatewvKeyFromBuffer(unsigned char* hdcp_key_buf, int length) {
    return writeKeyFile(kWidevine.file, hdcp_key_buf, length);
}

S32 Aml_updateytKeyFromBuffer(unsigned char* hdcp_key_buf, int length) {
    return writeKeyFile(kYouTube.file, hdcp_key_buf, length);
}

S32 Aml_updateBgroupcertKeyKeyFromBuffer(unsigned char* hdcp_key_buf, int length) {
    return writeKeyFile(kPlayReadyPublic.file, hdcp_key_buf, length);
}

S32 Aml_updateZgpriv_protectedKeyFromBuffer(unsigned char* hdcp_key_buf, int length) {
    return writeKeyFile(kPlayReadyPrivate.file, hdcp_key_buf, length);
}

S32 Aml_delFromBuffer() {
    removeKeyFile("/data/key.bin");
    return -1;
}

S32 VyrHalVideoCtrl::updateEdid(EDID_PORT_TYPE edidPortType, U8* pu8EdidBuf, U16 length) {
    ALOGI("aml function: %s ,line %d", __func__, __LINE__);
    if (length != kEdidSize) {
        ALOGE("updateEdid,type=%d, length error,input %d,require is : %d", edidPortType, length, kEdidSize);
        return -1;
    }
    VYRHAL_CHECK_PTR(pu8EdidBuf);
    switch (edidPortType) {
        case EDID_PORT_TYPE_14:
            std::memcpy(pu32Edid_VYR_HDMI14, pu8EdidBuf, kEdidSize);
            return 0;
        case EDID_PORT_TYPE_20:
            std::memcpy(pu32Edid_VYR_HDMI20, pu8EdidBuf, kEdidSize);
            return 0;
        case EDID_PORT_TYPE_21:
            return 0;
        default:
            ALOGE("error input edid port type:%d", edidPortType);
            return -1;
    }
}

S32 VyrHalVideoCtrl::hdcpedidset() {
    edidset();
    ALOGI("\033[1;33m %s line%d \033[m", "hdcpset", __LINE__);
    vyrhost::sleepMs(1);
    return 0;
}

S32 VyrHalVideoCtrl::setHotPlugDetectHigh() {
    tvWriteSysfs("/sys/class/hdmirx/hdmirx0/cec", "0x12\n");
    ALOGI("function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::updateHdcpKey(HDCP_KEY_TYPE hdcpKeyType, U8* pu8HdcpKeyBuf, U16 length,
                                   VYR_BOOL updateNow) {
    ALOGI("%s type=%d,length=%d", __func__, hdcpKeyType, length);
    VYRHAL_CHECK_PTR(pu8HdcpKeyBuf);
    const HdcpRow* row = hdcpRowOf(hdcpKeyType);
    if (row != nullptr) {
        if (length == 0) {
            ALOGE("updateHdcpKey,hdcpkey %s length error,input %d", row->version, length);
            return -1;
        }
        return installHdcp(*row, pu8HdcpKeyBuf, length, updateNow, __func__);
    }
    ALOGE("error input hdcpkey type:%d", hdcpKeyType);
    return -1;
}

S32 VyrHalVideoCtrl::setKeyData(VYR_MW_NETDATATRAN_TPYE_E type, U8* pData, S32 length, U8) {
    VYRHAL_CHECK_PTR(pData);
    if (length < 0) {
        ALOGE("%s, bad key length %d", __func__, length);
        return -1;
    }
    U8 manufacturer = manufacturerCode();
    ALOGD("enter function: %s ,line %d VYR_MW_NETDATATRAN_TPYE_E = %d length = %d manufacturer = %d\n",
          __func__, __LINE__, type, length, manufacturer);
    S32 result = 0;
    switch (type) {
        case VYR_MW_NETDATATRAN_SET_WIDEVINEKEY:
            result = installKeptKey(kWidevine, pData, length);
            break;
        case VYR_MW_NETDATTTATRAN_YOUTUBE_DEVICE_KEY:
            result = installKeptKey(kYouTube, pData, length);
            break;
        case VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC:
            result = installPlayReady(kPlayReadyPublic, kBuiltInPublic, kPlayReadyPublicFlag,
                                      "bgroupcert.dat.enc", pData, length, manufacturer);
            break;
        case VYR_MW_NETDATATRAN_PLAYREADY_PRIVATE:
            result = installPlayReady(kPlayReadyPrivate, kBuiltInPrivate, kPlayReadyPrivateFlag,
                                      "zgpriv_protected.dat.enc", pData, length, manufacturer);
            break;
        default:
            break;
    }
    ALOGD("exit function: %s ,line %d\n", __func__, __LINE__);
    return result;
}
