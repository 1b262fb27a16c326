#include "PCMPlayer.h"

#include "TVBaseClient.h"
#include "TvResult.h"

namespace android {

PCMPlayer* PCMPlayer::instance() {
    static PCMPlayer instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/pcmplayer_methods.def"
#define TV_ROWS_CLASS PCMPlayer
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int PCMPlayer::startPlay(const char* pathName, bool bLoop, bool bMuteDtvAudio) {
    if (pathName == nullptr) {
        return -1;
    }
    return TVBaseClient::self().exeCmdSet(CMD_PCMPLAYER_START_PLAY, bLoop ? 1 : 0, bMuteDtvAudio ? 1 : 0,
                                          pathName);
}

}  // namespace android
