#pragma once
// The browser's interface to the live broadcast: video window, channels,
// components, time shift and recording.
#include <memory>
#include <string>

#include "UVABackend.h"
#include "UVAChannel.h"
#include "UVAEvent.h"

class UVAParentalRatingCollection {
public:
    virtual ~UVAParentalRatingCollection() = default;
};

class UVAProgrammeCollection {
public:
    virtual ~UVAProgrammeCollection() = default;
};

class UVAFrameListener {
public:
    virtual ~UVAFrameListener() = default;
};

class UVAVideoBroadcastBackend : public UVABackend {
public:
    enum PlayState {
        PLAYSTATE_UNREALIZED = 0,
        PLAYSTATE_CONNECTING = 1,
        PLAYSTATE_PRESENTING = 2,
        PLAYSTATE_STOPPED = 3,
    };
    enum RecordingState {
        RECORDINGSTATE_UNREALIZED = 0,
        RECORDINGSTATE_SCHEDULED = 1,
        RECORDINGSTATE_RECORDING = 4,
        RECORDINGSTATE_COMPLETED = 6,
    };
    enum PositionReference {
        POSITION_START = 0,
        POSITION_CURRENT = 1,
        POSITION_END = 2,
    };

    virtual UVA_STATUS setWindowId(unsigned) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS initBackend(const char*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setVideoWindowAndClip(const Rect&, const Rect&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setFullScreen(bool) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setVisibility(bool) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS nextChannel() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS previousChannel() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS stop() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS suspend() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS selectComponent(AVComponent*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS unselectComponent(AVComponent*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getPlayState(PlayState&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getProgrammes(std::shared_ptr<UVAProgrammeCollection>&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getCurrentChannel(UVAValueStatus*, std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS createChannelObject(int, const std::string&, int, UVAValueStatus*,
                                           std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS createChannelObject(int, UVAValueStatus, int, UVAValueStatus, int, UVAValueStatus, int,
                                           UVAValueStatus, int, UVAValueStatus, const std::string&,
                                           UVAValueStatus*, std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS setChannel(UVAValueStatus, const std::shared_ptr<UVAChannel>&, UVAValueStatus, bool,
                                  UVAValueStatus, const std::string&, UVAValueStatus, int, UVAValueStatus,
                                  int) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS getChannelConfig(UVAValueStatus*, std::shared_ptr<UVAChannelConfig>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS bindToCurrentChannel(UVAValueStatus*, std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS getPlaybackOffset(double&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getMaxOffset(double&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getPlaybackSpeeds(double*&, unsigned&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS recordNow(double, char*&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS stopRecording() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS pause() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS resume() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setPlaybackSpeed(double) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setPosition(double, PositionReference) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS stopTimeShift() { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getRecordingState(RecordingState&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getPosition(const std::string&, double&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getPlaybackSpeed(double&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setFrameListener(UVAFrameListener*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setVolume(int) { return UVA_NOT_SUPPORTED; }
};
