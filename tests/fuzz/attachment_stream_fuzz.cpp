// The stream player's attachment reader against a writer that does what it
// likes: a small ring of any word size, either writer policy, writes, reads
// and seeks of any size and offset in any order, and closes at any point.
// Input: a set-up byte, then operations (opcode byte, size or offset bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Attachment.h"

using namespace quorin::service::attachment;
using quorin::utils::sds::ReaderPolicy;
using quorin::utils::sds::WriterPolicy;

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint64_t word() {
        uint64_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v = v << 8 | byte();
        }
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint8_t setup = in.byte();
    const unsigned wordSize = 1u + (setup & 3);
    const unsigned words = 16u + ((setup >> 2) & 7) * 16;
    auto buffer = std::make_shared<std::vector<uint8_t>>(SDSType::calculateBufferSize(words, wordSize, 1));
    std::unique_ptr<SDSType> sds = SDSType::create(buffer, wordSize, 1, 1);
    if (!sds) {
        return 0;
    }
    InProcessAttachment attachment("fuzz", std::move(sds));
    std::unique_ptr<AttachmentWriter> writer =
        attachment.createWriter((setup & 0x40) != 0 ? WriterPolicy::OVERWRITE : WriterPolicy::NONBLOCKING);
    std::unique_ptr<AttachmentReader> reader = attachment.createReader(ReaderPolicy::NONBLOCKING);
    if (!writer || !reader) {
        return 0;
    }
    std::vector<uint8_t> scratch;
    for (int ops = 0; in.more() && ops < 256; ++ops) {
        const uint8_t op = in.byte();
        switch (op % 6) {
            case 0: {
                size_t n = in.byte() * 4u;
                scratch.assign(n, op);
                AttachmentWriter::WriteStatus status;
                size_t wrote = writer->write(scratch.data(), n, &status);
                if (wrote > n) {
                    __builtin_trap();
                }
                break;
            }
            case 1: {
                // An exact-size buffer: a read past what was asked for is caught.
                size_t n = in.byte() * 3u;
                std::unique_ptr<uint8_t[]> out(new uint8_t[n > 0 ? n : 1]);
                AttachmentReader::ReadStatus status;
                size_t got = reader->read(out.get(), n, &status);
                if (got > n) {
                    __builtin_trap();
                }
                break;
            }
            case 2:
                (void)reader->seek(in.word());
                break;
            case 3:
                (void)reader->getNumUnreadBytes();
                break;
            case 4:
                writer->close();
                break;
            default:
                reader->close((op & 0x10) != 0 ? AttachmentReader::ClosePoint::CLOSE_AT_WRITER
                                               : AttachmentReader::ClosePoint::CLOSE_AT_READER);
                break;
        }
    }
    return 0;
}
