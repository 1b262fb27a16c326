#pragma once
// Streams of a given ring size and the log entries they write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuorinLogger.h"
#include "SharedDataStream.h"
#include "vyrtest/wait.h"

namespace sdstest {

using SDS = quorin::utils::sds::SharedDataStream<quorin::utils::sds::InProcessSDSTraits>;
using Header = SDS::BufferLayout::Header;
using quorin::utils::sds::ReaderPolicy;
using quorin::utils::sds::WriterPolicy;
using Ref = SDS::Reader::Reference;

// Offset of the data ring, worked out here from the header's size.
inline size_t dataOffset(size_t wordSize, size_t maxReaders) {
    size_t a = sizeof(Header) + (maxReaders + 7) / 8 * 8;
    size_t end = a + 16 * maxReaders;
    return (end + wordSize - 1) / wordSize * wordSize;
}

inline std::shared_ptr<SDS> makeStream(unsigned dataWords, unsigned wordSize = 4, unsigned maxReaders = 2,
                                       unsigned ephemeral = 2) {
    auto buffer =
        std::make_shared<std::vector<uint8_t>>(SDS::calculateBufferSize(dataWords, wordSize, maxReaders));
    return SDS::create(buffer, wordSize, maxReaders, ephemeral);
}

class LogFixture : public ::testing::Test {
public:
    void SetUp() override {
        quorin::utils::logger::LoggerSinkManager::instance().setSink(
            [rec = m_logs](int, const std::string& line) { rec->add(line); });
    }
    void TearDown() override { quorin::utils::logger::LoggerSinkManager::instance().setSink(nullptr); }
    // Entries containing every one of the given texts.
    size_t count(const std::vector<std::string>& parts) const {
        size_t n = 0;
        for (const auto& line : m_logs->values()) {
            bool all = true;
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    size_t total() const { return m_logs->size(); }
    void clearLogs() { m_logs->clear(); }

protected:
    std::shared_ptr<vyrtest::Recorder<std::string>> m_logs =
        std::make_shared<vyrtest::Recorder<std::string>>();
};

}  // namespace sdstest
