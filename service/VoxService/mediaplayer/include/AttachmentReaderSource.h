#pragma once
// A stream source that pulls its bytes from an attachment reader.
#include <memory>

#include "Attachment.h"
#include "BaseStreamSource.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

class AttachmentReaderSource : public BaseStreamSource {
public:
    // Empty when the elements cannot be made or wired.
    static std::unique_ptr<AttachmentReaderSource> create(
        PipelineInterface* pipeline, std::shared_ptr<attachment::AttachmentReader> reader,
        const utils::AudioFormat* format);
    ~AttachmentReaderSource() override;

    bool isPlaybackRemote() const override { return false; }
    bool isOpen() override { return m_reader != nullptr; }
    // Everything written so far can still be read.
    void close() override;
    gboolean handleReadData() override;
    bool handleSeekData(uint64_t offset) override;

private:
    AttachmentReaderSource(PipelineInterface* pipeline, std::shared_ptr<attachment::AttachmentReader> reader);

    std::shared_ptr<attachment::AttachmentReader> m_reader;
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
