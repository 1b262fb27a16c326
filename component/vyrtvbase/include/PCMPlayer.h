#pragma once
// PCM player of the TV base service: plays a PCM file on the TV's audio path.
#include "vyr_tv_instruct.h"

namespace android {

class PCMPlayer {
public:
    static PCMPlayer* instance();

#define TV_ROWS_FILE "rows/pcmplayer_methods.def"
#include "TvProxyRows.h"

    // -1 without a request for a null path.
    int startPlay(const char* pathName, bool bLoop, bool bMuteDtvAudio);

private:
    PCMPlayer() = default;
    PCMPlayer(const PCMPlayer&) = delete;
    PCMPlayer& operator=(const PCMPlayer&) = delete;
};

}  // namespace android
