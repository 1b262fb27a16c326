// Colour management of the picture-quality controller: single colour
// adjustments, the base colour curve and saving the table into the files.
#include <mutex>
#include <sys/stat.h>

#include <log/log.h>

#include "VyrHalPQCtrl.h"
#include "amlapi_pq.h"
#include "modify_color14_xml.h"
#include "vyrhost/root_path.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@pqctrl"

namespace {

constexpr int kParamSaturation = 0;
constexpr int kParamHue = 1;
constexpr int kParamBrightness = 2;

// System colour and colour index, in system colour order.
const struct {
    int color;
    int index;
} cmsColorIndexMap[14] = {
    {VYR_MW_PQ_IOCTL_Red_Color, 3},         {VYR_MW_PQ_IOCTL_Green_Color, 9},
    {VYR_MW_PQ_IOCTL_Yellow_Color, 7},      {VYR_MW_PQ_IOCTL_Cyan_Color, 11},
    {VYR_MW_PQ_IOCTL_Blue_Color, 13},       {VYR_MW_PQ_IOCTL_Purple_Color, 1},
    {VYR_MW_PQ_IOCTL_Skin_Color, 4},        {VYR_MW_PQ_IOCTL_Yellow_Green_Color, 8},
    {VYR_MW_PQ_IOCTL_Blue_Green_Color, 0},  {VYR_MW_PQ_IOCTL_Purple_Red_Color, 2},
    {VYR_MW_PQ_IOCTL_Skin_Hair_Color, 5},   {VYR_MW_PQ_IOCTL_Skin_Yellow_Color, 6},
    {VYR_MW_PQ_IOCTL_Green_Cyan_Color, 10}, {VYR_MW_PQ_IOCTL_Cyan_Blue_Color, 12},
};

bool exists(const char* devicePath) {
    struct stat st;
    return stat(VYR_PATH(devicePath), &st) == 0;
}

S32 saveColorTable() {
    S32 result = PQDataImport();
    S_CMS_PQ_COLOR color;
    for (const auto& entry : cmsColorIndexMap) {
        color.CMSPqColorSat[entry.index] = PQGetColorCorrection(entry.color, kParamSaturation);
        color.CMSPqColorHue[entry.index] = PQGetColorCorrection(entry.color, kParamHue);
        color.CMSPqColorLuma[entry.index] = PQGetColorCorrection(entry.color, kParamBrightness);
    }
    for (const char* file : CMSFilePath) {
        if (!exists(file)) {
            ALOGW(" function: %s ,line %d, file(%s) isn't exist!", __func__, __LINE__, file);
            continue;
        }
        result |= setCMSColorToXml(const_cast<char*>(file), color);
    }
    return result;
}

}  // namespace

S32 VyrHalPQCtrl::setColorManagerTableIndex(U32 u32IcmIndex) {
    if (u32IcmIndex > 3) {
        ALOGE("[func: %s][line: %d], u32IcmIndex is invalid!!!", __func__, __LINE__);
        return -1;
    }
    return PQSetBaseColorMode(u32IcmIndex) < 0 ? -1 : 0;
}

S32 VyrHalPQCtrl::pqIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, void* pParam) {
    ALOGD(" enter function: %s ,line %d cmdID = %d ", __func__, __LINE__, cmdID);
    S32 ret = 0;
    if (cmdID >= VYR_MW_PQ_IOCTL_Red_Color && cmdID <= VYR_MW_PQ_IOCTL_Cyan_Blue_Color) {
        if (pParam == nullptr) {
            ALOGE("%s, pParam is NULL", __func__);
            return -1;
        }
        const auto* param = static_cast<const VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S*>(pParam);
        // Under the table's lock: a re-apply in flight cannot write this back.
        std::lock_guard<std::mutex> lock(PQColorTableLock());
        PQSetColorCorrection(cmdID, kParamBrightness, param->s32ColorBrightness);
        PQSetColorCorrection(cmdID, kParamHue, param->s32ColorHue);
        PQSetColorCorrection(cmdID, kParamSaturation, param->s32ColorSaturation);
    } else if (cmdID == VYR_MW_PQ_IOCTL_AIPQ_CMD_SET_SOURCE_COLOR_LUT) {
        ret = saveColorTable();
    }
    ALOGD(" exit function: %s ,line %d ret = %d", __func__, __LINE__, ret);
    return ret;
}

S32 VyrHalPQCtrl::pqGetIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S* pParam) {
    ALOGD(" function: %s ,line %d ", __func__, __LINE__);
    if (pParam == nullptr) {
        return -1;
    }
    pParam->s32ColorBrightness = PQGetColorCorrection(cmdID, kParamBrightness);
    pParam->s32ColorHue = PQGetColorCorrection(cmdID, kParamHue);
    pParam->s32ColorSaturation = PQGetColorCorrection(cmdID, kParamSaturation);
    return 0;
}
