#pragma once
// The stream media player's commands and the notifications of its observer.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AudioFormat.h"
#include "Attachment.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

// 0: no source (and the failure result of setSource).
using SourceId = uint64_t;

enum class ErrorType : uint32_t { UNKNOWN = 0, REMOTE_REQUEST_FAILED = 1, REMOTE_BUSY = 2, INTERNAL = 4 };

class MediaPlayerObserverInterface {
public:
    enum class TagType { STRING = 0, UINT = 1, INT = 2, DOUBLE = 3, BOOLEAN = 4 };
    struct TagKeyValueType {
        std::string key;
        std::string value;
        TagType type;
    };

    virtual ~MediaPlayerObserverInterface() = default;
    virtual void onPlaybackStarted(SourceId id) = 0;
    virtual void onPlaybackFinished(SourceId id) = 0;
    virtual void onPlaybackError(SourceId id, const ErrorType& type, std::string error) = 0;
    virtual void onPlaybackPaused(SourceId) {}
    virtual void onPlaybackResumed(SourceId) {}
    virtual void onPlaybackStopped(SourceId) {}
    virtual void onBufferUnderrun(SourceId) {}
    virtual void onBufferRefilled(SourceId) {}
    virtual void onTags(SourceId, std::unique_ptr<const std::vector<TagKeyValueType>>) {}
};

class MediaPlayerInterface {
public:
    virtual ~MediaPlayerInterface() = default;
    // format may be null: the source then puts no caps on its app source.
    virtual SourceId setSource(std::shared_ptr<attachment::AttachmentReader> reader,
                               const utils::AudioFormat* format) = 0;
    virtual bool play(SourceId id) = 0;
    virtual bool stop(SourceId id) = 0;
    virtual bool pause(SourceId id) = 0;
    virtual bool resume(SourceId id) = 0;
    // -1 ms when no offset is known.
    virtual std::chrono::milliseconds getOffset(SourceId id) = 0;
    virtual uint64_t getNumBytesBuffered() = 0;
    virtual void setObserver(std::shared_ptr<MediaPlayerObserverInterface> observer) = 0;
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
