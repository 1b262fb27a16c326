#pragma once
// A2DP control library: connection notices from bluez-alsa, the remote
// player's keys in the sink role, and the PCM of the source role.
#ifdef __cplusplus
extern "C" {
#endif

// event 1: an A2DP connection came up, 0: it went down; text is informative only.
typedef void (*a2dp_ctl_callback)(int event, const char* text);

int a2dp_ctl_init(void);
int a2dp_ctl_delinit(void);
int register_callback(a2dp_ctl_callback cb);

int next(void);
int previous(void);
int volume_up(void);
int volume_down(void);
int pause_play(void);
int start_play(void);
int stop_play(void);

// Sends one block of signed 16-bit samples to bluez-alsa's PCM.
int pcm_bluealsa_process(void* samples, int bytes);

#ifdef __cplusplus
}
#endif
