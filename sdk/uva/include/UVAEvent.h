#pragma once
// Events a backend hands to the browser's client. Each is created with new;
// the client's sendEvent takes ownership.
#include <memory>
#include <vector>

#include "UVABackend.h"
#include "UVAChannel.h"

enum SignalStrength {
    UNKNOWN_SIGNAL = 0,
    NO_SIGNAL = 1,
    LOW_SIGNAL = 2,
    NORMAL_SIGNAL = 3,
};

enum ChannelError {
    ERROR_CANNOT_TUNE_TO_STREAM = 1,
    ERROR_ENCRYPTED_CHANNEL = 4,
    ERROR_CHANNEL_NOT_FOUND = 12,
};

class UVAEvent {
public:
    virtual ~UVAEvent() = default;
};

class BroadcastSignalQualityChangedEvent : public UVAEvent {
public:
    explicit BroadcastSignalQualityChangedEvent(int quality_) : quality(quality_) {}
    int quality;
};

class BroadcastSignalStrengthChangedEvent : public UVAEvent {
public:
    explicit BroadcastSignalStrengthChangedEvent(SignalStrength strength_) : strength(strength_) {}
    SignalStrength strength;
};

class ChannelChangeErrorEvent : public UVAEvent {
public:
    ChannelChangeErrorEvent(const std::shared_ptr<UVAChannel>& channel_, ChannelError error_)
        : channel(channel_), error(error_) {}
    std::shared_ptr<UVAChannel> channel;
    ChannelError error;
};

class ChannelChangeSucceededEvent : public UVAEvent {
public:
    explicit ChannelChangeSucceededEvent(const std::shared_ptr<UVAChannel>& channel_) : channel(channel_) {}
    std::shared_ptr<UVAChannel> channel;
};

class ChannelChangedEvent : public UVAEvent {
public:
    ChannelChangedEvent(unsigned short onid_, unsigned short tsid_, unsigned short sid_)
        : onid(onid_), tsid(tsid_), sid(sid_) {}
    unsigned short onid;
    unsigned short tsid;
    unsigned short sid;
};

class MultiComponentChangedEvent : public UVAEvent {
public:
    MultiComponentChangedEvent(std::vector<UVABackend::AVComponent*> removed_,
                               std::vector<UVABackend::AVComponent*> added_)
        : removed(std::move(removed_)), added(std::move(added_)) {}
    std::vector<UVABackend::AVComponent*> removed;
    std::vector<UVABackend::AVComponent*> added;
};

class PidFilterDataEvent : public UVAEvent {
public:
    PidFilterDataEvent(unsigned short pid_, const std::vector<unsigned char>& data_)
        : pid(pid_), data(data_) {}
    unsigned short pid;
    std::vector<unsigned char> data;
};

class PidFilterRequestResultEvent : public UVAEvent {
public:
    PidFilterRequestResultEvent(unsigned short pid_, bool ok_) : pid(pid_), ok(ok_) {}
    unsigned short pid;
    bool ok;
};

// The browser's side of a backend: receives its events.
class UVAClient {
public:
    virtual ~UVAClient() = default;
    virtual void sendEvent(UVAEvent* event) = 0;
};
