#pragma once
// Audio proxy of the TV base service: volume, mute, sound modes, outputs,
// effects, equaliser, prescale and the audio item values.
#include <string>
#include <vector>

#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class Audio {
public:
    static Audio* instance();

#define TV_ROWS_FILE "rows/audio_methods.def"
#include "TvProxyRows.h"

    int setPreScale(int channel, PreScaleInfo prescale);
    // Zeros when the request fails.
    PreScaleInfo getPreScale(int channel);
    int setNRAttr(NRAttrData stNRAttrData);
    // Zeros when the request fails; *result (when given) is 0 or -1.
    NRAttrData getNRAttr(int* result = nullptr);
    virtual int setAudioItemValue(int cmdID, int param1, int param2, int param3, int param4);
    // pData holds VYR_TV_ITEM_WORDS words.
    int getAudioItemValue(int cmdID, int param1, int param2, int* pData);
    // data holds VYR_TV_STR_MAX bytes.
    int getAudioItemStrValue(int cmdID, int param1, int param2, char* data);
    int setAudioItemStrValue(int cmdID, int param1, int param2, const char* stringParam);
    std::vector<std::string> getOutputList();
    // -1 with *pOnoff false when the request fails.
    int getOutputStatus(const char* str, bool* pOnoff);
    int setPEQAttr(const VYR_TV_SND_PEQ_ATTR_S* peqAttr);
    int getPEQAttr(VYR_TV_SND_PEQ_ATTR_S* peqAttr);
    int setDRCAttr(const VYR_TV_SND_DRC_ATTR_S* stDrcAttr);
    int getDRCAttr(VYR_TV_SND_DRC_ATTR_S* stDrcAttr);
    int getDefaultSndOutputDev(VYR_TV_SOUND_OUTPUT_MODE_E* apOutputMode);
    int getAvcLevel(VYR_TV_AVC_LEVEL* avcLevel);
    int setSubwooferGeq(VYR_TV_SUBWOOFER_GEQ subwooferGeq);

private:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
};

}  // namespace android
