#include "qv_audio.h"

#include "qv_platform.h"

int startPlatformCapture(int, int, int) {
    QVLOGW("[%s]%s, not implemetion\n");
    return 0;
}

int stopPlatformCapture() {
    QVLOGW("[%s]%s, not implemetion\n");
    return 0;
}

int startPlatformPlay(int, int, int) {
    QVLOGW("[%s]%s, not implemetion\n");
    return 0;
}

int stopPlatformPlay() {
    QVLOGW("[%s]%s, not implemetion\n");
    return 0;
}

AudioRecordProxy* getAudioRecordProxy() {
    static AudioRecordProxy record = {1, startPlatformCapture, stopPlatformCapture};
    return &record;
}

AudioTrackProxy* getAudioTrackProxy() {
    static AudioTrackProxy track = {1, startPlatformPlay, stopPlatformPlay};
    return &track;
}
