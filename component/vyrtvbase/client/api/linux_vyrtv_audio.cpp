#include "linux_vyrtv_audio.h"

#include <stdint.h>

#include "Audio.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

using android::Audio;

#define TV_ROWS_FILE "rows/audio_flat.def"
#define TV_FLAT_TARGET Audio::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

namespace {
using Item = android::TvItem;

int itemRead(VYR_TV_CMDID_E id, int param1, int param2, Item* item) {
    return linux_tv_Audio_getAudioItemValue(id, param1, param2, item->w);
}

// Word 0 of an item read; 0 when the read fails.
int word0(VYR_TV_CMDID_E id, int param1) {
    Item item;
    itemRead(id, param1, 0, &item);
    return item.w[0];
}

int itemWrite(VYR_TV_CMDID_E id, int p1, int p2 = 0, int p3 = 0, int p4 = 0) {
    return linux_tv_Audio_setAudioItemValue(id, p1, p2, p3, p4);
}

template <typename T>
int itemList(VYR_TV_CMDID_E id, T* list, int* pListSize, size_t max) {
    if (list == nullptr || pListSize == nullptr) {
        return -1;
    }
    Item item;
    itemRead(id, 0, 0, &item);
    if (item.w[0] <= 0) {
        return -1;
    }
    *pListSize = android::tvCopyItemList(item.w, list, max);
    return 0;
}
}  // namespace

int linux_tv_Audio_getMaxVolume(VYR_TV_AUDIO_CHANNEL_E channel) {
    return word0(CMDID_AUDIO_GET_MAX_VOLUME, channel);
}

int linux_tv_Audio_setMaxVolume(VYR_TV_AUDIO_CHANNEL_E channel, int vol) {
    return itemWrite(CMDID_AUDIO_SET_MAX_VOLUME, channel, vol);
}

int linux_tv_Audio_getBootVolume(VYR_TV_AUDIO_CHANNEL_E channel) {
    return word0(CMDID_AUDIO_GET_BOOT_VOLUME, channel);
}

int linux_tv_Audio_setBootVolume(VYR_TV_AUDIO_CHANNEL_E channel, int vol) {
    return itemWrite(CMDID_AUDIO_SET_BOOT_VOLUME, channel, vol);
}

int linux_tv_Audio_getEQEnable(bool* pEnable) {
    return android::tvItemWord(linux_tv_Audio_getAudioItemValue, CMDID_AUDIO_GET_EQ_ENABLE, 0, pEnable);
}

int linux_tv_Audio_setEQEnable(bool enable) {
    return itemWrite(CMDID_AUDIO_SET_EQ_ENABLE, enable);
}

int linux_tv_Audio_getSourcePreScale(VYR_TV_PRESCALE_SOURCE_E preScaleSource,
                                     VYR_TV_SND_PRECIGAIN_ATTR_S* pAttr) {
    if (pAttr == nullptr) {
        return -1;
    }
    Item item;
    int rc = itemRead(CMDID_AUDIO_GET_SOURCE_PRESCALE, preScaleSource, 0, &item);
    pAttr->s32IntegerGain = item.w[0];
    pAttr->s32DecimalGain = item.w[1];
    return rc;
}

int linux_tv_Audio_setSourcePreScale(VYR_TV_PRESCALE_SOURCE_E preScaleSource,
                                     VYR_TV_SND_PRECIGAIN_ATTR_S attr) {
    return itemWrite(CMDID_AUDIO_SET_SOURCE_PRESCALE, preScaleSource, attr.s32IntegerGain,
                     attr.s32DecimalGain);
}

int linux_tv_Audio_setNewOutputMode(VYR_TV_NEW_AUDIO_OUTPUT_E mode) {
    return itemWrite(CMDID_AUDIO_SET_NEW_AUDIO_OUTPUT, mode);
}

int linux_tv_Audio_getNewOutputMode(VYR_TV_NEW_AUDIO_OUTPUT_E* pMode) {
    return android::tvItemWord(linux_tv_Audio_getAudioItemValue, CMDID_AUDIO_GET_NEW_AUDIO_OUTPUT, 0, pMode);
}

int linux_tv_Audio_getNewOutputList(VYR_TV_NEW_AUDIO_OUTPUT_E* pAudOutputList, int* pListSize) {
    return itemList(CMDID_AUDIO_GET_SUPPORTED_NEW_AUDIO_OUTPUT_LIST, pAudOutputList, pListSize,
                    VYR_TV_NEW_AUDIO_OUTPUT_BUTT);
}

int linux_tv_Audio_GetDefaultSndOutputList(VYR_TV_SOUND_OUTPUT_MODE_E* pSndOutputList, int* pListSize) {
    return itemList(CMDID_AUDIO_GET_INTERNAL_DEF_OUTPUT_LIST, pSndOutputList, pListSize,
                    VYR_TV_SOUND_OUTPUT_MODE_BUTT);
}

bool linux_tv_Audio_isHeadphoneForLineoutSupport() {
    return word0(CMDID_AUDIO_IS_SUPPORT_HEADPHONE_FOR_LINEOUT, 0) != 0;
}

int linux_tv_Audio_setHeadphoneForLineoutEnable(bool onoff) {
    return itemWrite(CMDID_AUDIO_SET_HEADPHONE_FOR_LINEOUT, onoff);
}

int linux_tv_Audio_getHeadphoneForLineoutEnable(bool* pEnable) {
    return android::tvItemWord(linux_tv_Audio_getAudioItemValue, CMDID_AUDIO_GET_HEADPHONE_FOR_LINEOUT, 0,
                               pEnable);
}

int linux_tv_Audio_setVolumeToReg(VYR_TV_AUDIO_CHANNEL_E channel, int vol) {
    return itemWrite(CMDID_AUDIO_SET_VOLUME_TO_REG, channel, vol);
}

int linux_tv_Audio_getSurroundType(VYR_TV_SURROUND_TYPE_E* pMode) {
    return android::tvItemWord(linux_tv_Audio_getAudioItemValue, CMDID_AUDIO_GET_SURROUND_TYPE, 0, pMode);
}

int linux_tv_Audio_getEqualizerMode(VYR_TV_EQUALIZER_MODE* pMode) {
    return android::tvItemWord(linux_tv_Audio_getAudioItemValue, CMDID_AUDIO_GET_EQUALIZER_MODE, 0, pMode);
}

int linux_tv_Audio_setEqualizerMode(VYR_TV_EQUALIZER_MODE mode) {
    return itemWrite(CMDID_AUDIO_SET_EQUALIZER_MODE, mode);
}

int linux_tv_Audio_SetMuteLevel(ELockMuteLevel level) {
    return itemWrite(CMDID_AUDIO_SET_AUDIO_LOCK_LEVEL, level);
}

int linux_tv_Audio_setAudioItemValue(VYR_TV_CMDID_E cmdID, int param1, int param2, int param3, int param4) {
    return Audio::instance()->setAudioItemValue(cmdID, param1, param2, param3, param4);
}

int linux_tv_Audio_setNRAttr(NRAttrData stNRInfo) {
    return Audio::instance()->setNRAttr(stNRInfo);
}

int linux_tv_Audio_getNRAttr(NRAttrData* pstNRInfo) {
    if (pstNRInfo == nullptr) {
        return -1;
    }
    int rc = 0;
    *pstNRInfo = Audio::instance()->getNRAttr(&rc);
    return rc;
}
