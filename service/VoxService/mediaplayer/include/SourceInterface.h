#pragma once
// What the stream media player needs of the source at the head of its pipeline.
#include <chrono>

namespace quorin {
namespace service {
namespace mediaPlayer {

class SourceInterface {
public:
    virtual ~SourceInterface() = default;
    // False ends the stream with an error.
    virtual bool handleEndOfStream() = 0;
    // True makes the player restart the pipeline instead of finishing.
    virtual bool hasAdditionalData() = 0;
    // Runs on the caller's thread of play, before the command is posted.
    virtual void preprocess() = 0;
    virtual bool isPlaybackRemote() const = 0;
    virtual void setFragTime(std::chrono::milliseconds fragTime) = 0;
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
