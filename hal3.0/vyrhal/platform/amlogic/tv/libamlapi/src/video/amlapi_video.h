#ifndef AMLAPI_VIDEO_H
#define AMLAPI_VIDEO_H
// The video wrapper unit: decoder and port steps of a source switch, and the
// signal and frame queries behind the video controller.
#include "vyr_mw_common.h"
#include "vyrsoc/tvin.h"
#include "vyrsoc/video_layer.h"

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

// Source switching.
// Waits (10 ms polls) until no old receiver holds the video path: 0 released, 1 timed out.
int WaitVfmNoActive(int maxWaitCount_ms);
// Stops the decoder, closes the port and opens `source_port`: 0, or -1 when
// the stop or the open fails.
int SwitchPort(tvin_port_t source_port);
// Starts the decoder on the source's port and loads its picture parameters.
void StartDocoderPara(tvin_info_t info, tv_source_input_t source);
int EnableVideoBlackout();
int DisableVideoBlackout();
int VideoCloseTsyncMode();
void SetEnterAtvSourceFlag(int flag);
int GetEnterAtvSourceFlag();
int SetDisplayVFreq(int freq);
// The HDMI input's frame rate snapped to 24, 25, 30, 50 or 60 (60 when unreadable).
int getHDMIFrameRate();
int AutoSetDisplayVFreq(tv_source_input_type_t source, tvin_sig_fmt_t fmt);
// Registers the source-detection devices with the detection set: 0, or -1
// when the set cannot be made.
int SourceConnectInit();
// Kept for the interface; they do nothing and answer 0 (videoIsPlaying false).
int platform_init();
int platform_uninit();
int video_module_open();
int video_module_close();
int setDnlpAdjLevel(int value);
int GetMpegDtmbSourceFlag();
int SourceConnectUnit();
int SourceInputMaptoChipHdmiPort(tv_source_input_t source_input);
int GetSourceConnectStatus(tv_source_input_t source_input);
bool videoIsPlaying(int minFrameCount);
int WaittingVideoPlaying(int minFrameCount, int waitTime);
int EnableVideoWhenVideoPlaying(int minFrameCount, int waitTime);

// Output window, crop and screen mode of the video layer.
int setVideoAxis(int h, int v, int width, int height);
int SetVideoWindow(int h, int v, int width, int height);
int getVideoAxis(int* h, int* v, int* width, int* height);
// Top, left, bottom and right cut.
int setVideoCrop(int Voffset0, int Hoffset0, int Voffset1, int Hoffset1);
// -1 for a null pointer, else 0; writes nothing.
int getVideoCrop(int* Voffset0, int* Hoffset0, int* Voffset1, int* Hoffset1);
int setVideoScreenMode(int value);
int getVideoScreenMode();
// Full-panel axis, then the screen mode and crop of `display_mode`.
int SetDisplayMode(vpp_display_mode_t display_mode, tvin_cutwin_t cutwin, tv_source_input_type_t source_type,
                   tvin_sig_fmt_t sig_fmt);
unsigned int GetDisplayResolutionInfo(video_window_pos_t* win_pos);
int getVideoDisplayResolution(int* width, int* height);
int GetPanelAspect(int* value);
int SetVideoLayerDisable(int value);
int SetBlackoutPoliceEnable(int enable);
int DisableVideo();
int EnableVideo();
// 1 full, 2 limited, 0 automatic and for any other value.
int VideoSetColorRange(VYR_MW_IMAGE_RGB_TYPE_E type);
int SetTestPattern(int pattern);
int SetVideoFreeze(int freeze);
}

// Signal-format class of a video height (below 577, to 720, to 1088, above).
int videoHeightToFmt(int height);

#endif  // AMLAPI_VIDEO_H
