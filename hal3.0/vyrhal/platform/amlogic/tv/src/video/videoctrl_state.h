#ifndef VIDEOCTRL_STATE_H
#define VIDEOCTRL_STATE_H
// State of the video sources that outlives a call, shared by the video
// controller's sources (one copy per process). Callers do not run video
// operations concurrently, so none of it is locked.
#include "vyr_mw_common.h"
#include "vyrhal_report.h"
#include "vyrsoc/tvin.h"

// A source outside ATV..MEDIA2: red "invalid source" report, then -1.
#define VIDEO_CHECK_SOURCE(source)                                       \
    do {                                                                 \
        if ((source) < VYR_MW_SRC_ATV || (source) > VYR_MW_SRC_MEDIA2) { \
            ::vyrhal::reportInvalidSource(__FILE__, __func__, __LINE__); \
            return -1;                                                   \
        }                                                                \
    } while (0)

// The last signal record read from the SoC input.
extern tvin_info_t cur_sig_info;
// The digital-TV timing as the caller last reported it.
extern VYR_MW_TIMING_INFO_S stDTVTimmingInfo;
// The last video size the handler query saw (width and height).
extern VYR_MW_TIMING_INFO_S stPreTimmingInfo;
// 1 once create has run.
extern S32 mCreateVOStatus;
extern S32 bFreeze;
extern S32 bIsPanelAutoFrameRate;
extern S32 mGameModeStatus;
// A new video size has been seen since the last start count.
extern S32 bTimmingChange;
extern U32 mStartCount;
extern U32 new_frame_count;
extern S32 mMediaCurrentHeight;

// Exported for the middleware; this layer only clears prevInfo.
extern VYR_MW_AVPLAY_STREAM_INFO_S prevInfo;
extern VYR_MW_AVPLAY_STREAM_INFO_S curInfo;
extern U8 edid_buf[512];
extern S32 m_hdmi_status;
extern S32 m_avin_status[2];
extern S32 vyr_edid_buf_len;
// The EDID images of the HDMI 1.4 and 2.0 ports, written at the next init.
extern U8 pu32Edid_VYR_HDMI14[256];
extern U8 pu32Edid_VYR_HDMI20[256];
extern const U8 edid_14[256];
extern const U8 mHDCPKeyDefHeaderBuf[40];

// Joins the hot-plug thread of the last init, if one runs.
void joinHotPlugThread();

#endif  // VIDEOCTRL_STATE_H
