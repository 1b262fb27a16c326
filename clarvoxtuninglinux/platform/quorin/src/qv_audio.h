#pragma once
// Audio capture and playback hooks. The ear-back path mixes the microphone,
// so this platform needs neither; the hooks only report that.

int startPlatformCapture(int source, int rate, int channels);
int stopPlatformCapture();
int startPlatformPlay(int streamType, int rate, int channels);
int stopPlatformPlay();

typedef struct AudioRecordProxyTag {
    int mFactoryInited;
    int (*startCapture)(int source, int rate, int channels);
    int (*stopCapture)();
} AudioRecordProxy;

typedef struct AudioTrackProxyTag {
    int mFactoryInited;
    int (*startPlay)(int streamType, int rate, int channels);
    int (*stopPlay)();
} AudioTrackProxy;

AudioRecordProxy* getAudioRecordProxy();
AudioTrackProxy* getAudioTrackProxy();
