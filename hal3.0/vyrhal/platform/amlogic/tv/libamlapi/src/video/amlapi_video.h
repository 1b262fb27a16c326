#ifndef AMLAPI_VIDEO_H
#define AMLAPI_VIDEO_H
// The video wrapper unit: decoder and port steps of a source switch, and the
// signal and frame queries behind the video controller.
#include "vyrsoc/tvin.h"

// 1 between a successful decoder start and the next successful stop.
extern int m_is_decoder_start;

extern "C" {
// Stops the decoder if this layer started it: 1 nothing to stop, 0 stopped, -1 failed.
int StopDecoder();
int ClosePort();
// No buffer to clear on this platform: -1.
int ClearVideoBuffer();
// Whether the SoC's video path is active.
int getIsVideoplaying();

// HDMI audio presence and sampling rate from the receiver (-1 when unreadable).
int GetHDMIAudioStatus();
int GetHdmiSamplingRate();
// 1 for a DVI signal, 0 otherwise, -1 when the signal cannot be read.
int IsDVISignal();
// The digital-TV video size and frame rate; -1 for a null pointer.
int GetVideoInfo(int* width, int* height, int* aspectratio);
int getVideoFrameWidth();
int getVideoFrameHeight();
int getVideoFrameRate();
// Signal-format class of the video height.
int getVideoResolutionToFmt();
int getVideoFrameCount();
unsigned int getVideoFrameCount2();
int GetVideoFrameFormat();
int VideoGetTimingInfo();
}

// Signal-format class of a video height (below 577, to 720, to 1088, above).
int videoHeightToFmt(int height);

#endif  // AMLAPI_VIDEO_H
