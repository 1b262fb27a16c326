#include "linux_vyrtv_pcmplayer.h"

#include "PCMPlayer.h"
#include "TVBaseClient.h"
#include "TvResult.h"

using android::PCMPlayer;

#define TV_ROWS_FILE "rows/pcmplayer_flat.def"
#define TV_FLAT_TARGET PCMPlayer::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET
