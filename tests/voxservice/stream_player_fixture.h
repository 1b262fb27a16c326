#pragma once
// The stream media player under test: a recording observer, scripted and
// written readers, generated media, and a peer that reaches the player's
// loop thread, its pipeline and its offset manager.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Attachment.h"
#include "AttachmentReaderSource.h"
#include "StreamMediaPlayer.h"
#include "sds_fixture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/media_sinks.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

class StreamPlayerTestPeer {
public:
    // Runs fn on the player's loop thread and waits for it.
    static void onLoop(MediaPlayer& player, const std::function<void()>& fn) {
        std::promise<void> done;
        std::function<gboolean()> task = [&] {
            fn();
            done.set_value();
            return FALSE;
        };
        ASSERT_NE(player.queueCallback(&task), 0u);
        done.get_future().wait();
    }
    // Posts a task that holds the loop until the gate opens.
    static void holdLoop(MediaPlayer& player, vyrtest::Gate* gate, std::function<gboolean()>* task) {
        *task = [gate] {
            gate->wait();
            return FALSE;
        };
        ASSERT_NE(player.queueCallback(task), 0u);
    }
    static GstElement* pipeline(MediaPlayer& player) { return player.m_pipeline.pipeline; }
    static GstElement* audioSink(MediaPlayer& player) { return player.m_pipeline.audioSink; }
    static GstAppSrc* appSrc(MediaPlayer& player) { return player.getAppSrc(); }
    static GMainContext* context(MediaPlayer& player) { return player.m_context; }
    static BaseStreamSource* source(MediaPlayer& player) {
        return dynamic_cast<BaseStreamSource*>(player.m_source.get());
    }
    static void setSeekPoint(MediaPlayer& player, std::chrono::milliseconds point) {
        onLoop(player, [&] { player.m_offsetManager.setSeekPoint(point); });
    }
    static void setSeekable(MediaPlayer& player, bool seekable) {
        onLoop(player, [&] { player.m_offsetManager.setIsSeekable(seekable); });
    }
    static bool seekPointSet(MediaPlayer& player) {
        bool set = false;
        onLoop(player, [&] { set = player.m_offsetManager.isSeekPointSet(); });
        return set;
    }
    static bool seek(MediaPlayer& player) {
        bool ok = false;
        onLoop(player, [&] { ok = player.seek(); });
        return ok;
    }
    // Puts wrap(current source) in the current source's place.
    static void wrapSource(
        MediaPlayer& player,
        const std::function<std::shared_ptr<SourceInterface>(std::shared_ptr<SourceInterface>)>& wrap) {
        onLoop(player, [&] {
            std::lock_guard<std::mutex> lock(player.m_sharedMutex);
            player.m_source = wrap(player.m_source);
        });
    }
    static guint needDataTaskId(BaseStreamSource* source) {
        std::lock_guard<std::mutex> lock(source->m_callbackIdMutex);
        return source->m_needDataCallbackId;
    }
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin

namespace streamtest {

using namespace quorin::service::mediaPlayer;
using quorin::service::attachment::AttachmentReader;
using quorin::service::attachment::AttachmentWriter;
using quorin::service::attachment::InProcessAttachment;
using quorin::utils::AudioFormat;
using quorin::utils::sds::ReaderPolicy;
using quorin::utils::sds::WriterPolicy;
using Peer = StreamPlayerTestPeer;
using RS = AttachmentReader::ReadStatus;
using Tags = std::vector<MediaPlayerObserverInterface::TagKeyValueType>;

// Every notification as "<what>:<id>" ("error:<id>:<type>:<text>" for errors).
class RecordingObserver : public MediaPlayerObserverInterface {
public:
    void onPlaybackStarted(SourceId id) override { add("started", id); }
    void onPlaybackFinished(SourceId id) override { add("finished", id); }
    void onPlaybackError(SourceId id, const ErrorType& type, std::string error) override {
        add("error", id, ":" + std::to_string(static_cast<int>(type)) + ":" + error);
    }
    void onPlaybackPaused(SourceId id) override { add("paused", id); }
    void onPlaybackResumed(SourceId id) override { add("resumed", id); }
    void onPlaybackStopped(SourceId id) override { add("stopped", id); }
    void onBufferUnderrun(SourceId id) override { add("underrun", id); }
    void onBufferRefilled(SourceId id) override { add("refilled", id); }
    void onTags(SourceId id, std::unique_ptr<const Tags> tags) override {
        add("tags", id);
        tagLists.add(tags ? std::make_shared<Tags>(*tags) : nullptr);
    }

    static std::string event(const std::string& what, SourceId id) { return what + ":" + std::to_string(id); }
    bool waitFor(const std::string& what, SourceId id) {
        const std::string e = event(what, id);
        return events.waitFor([&](const std::string& v) { return v.compare(0, e.size(), e) == 0; });
    }

    vyrtest::Recorder<std::string> events;
    vyrtest::Recorder<std::shared_ptr<Tags>> tagLists;
    // Called from inside a notification, on the loop thread.
    std::function<void(const std::string& what, SourceId id)> onEvent;

private:
    void add(const std::string& what, SourceId id, const std::string& extra = "") {
        if (onEvent) {
            onEvent(what, id);
        }
        events.add(event(what, id) + extra);
    }
};

// A reader that answers from a script of (bytes, status) steps; the last
// step repeats for ever. Counts the reads.
class ScriptedReader : public AttachmentReader {
public:
    struct Step {
        size_t bytes;
        RS status;
    };
    explicit ScriptedReader(std::vector<Step> steps) : m_steps(std::move(steps)) {}
    size_t read(void* buf, size_t numBytes, RS* status, std::chrono::milliseconds) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_readSizes.push_back(numBytes);
        const Step& s = m_steps[std::min(m_next, m_steps.size() - 1)];
        m_next++;
        size_t n = std::min(s.bytes, numBytes);
        std::memset(buf, 0, n);
        *status = s.status;
        return n;
    }
    // The app source seeks to 0 when it starts.
    bool seek(uint64_t offset) override { return offset == 0; }
    uint64_t getNumUnreadBytes() override { return 0; }
    void close(ClosePoint) override {}
    std::vector<size_t> readSizes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_readSizes;
    }

private:
    std::mutex m_mutex;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<size_t> m_readSizes;
};

inline std::shared_ptr<AttachmentReader> neverData() {
    return std::make_shared<ScriptedReader>(std::vector<ScriptedReader::Step>{{0, RS::WOULD_BLOCK}});
}

// An in-process attachment whose writer the test drives.
struct WrittenStream {
    InProcessAttachment attachment{"stream"};
    std::unique_ptr<AttachmentWriter> writer = attachment.createWriter(WriterPolicy::BLOCKING);
    std::shared_ptr<AttachmentReader> reader = attachment.createReader(ReaderPolicy::NONBLOCKING);

    bool write(const std::vector<char>& data, size_t from, size_t to) {
        AttachmentWriter::WriteStatus status;
        return writer->write(data.data() + from, to - from, &status) == to - from;
    }
    void close() { writer->close(); }
};

// 16 kHz mono signed 16-bit samples of a square wave.
inline std::vector<char> rawS16(size_t samples) {
    std::vector<char> data(samples * 2);
    for (size_t i = 0; i < samples; ++i) {
        int16_t v = (i / 20) % 2 ? 8000 : -8000;
        std::memcpy(&data[i * 2], &v, 2);
    }
    return data;
}

inline const AudioFormat& s16Mono16k() {
    static const AudioFormat f{
        AudioFormat::Encoding::LPCM,     AudioFormat::Endianness::LITTLE, 16000, 16, 1, true,
        AudioFormat::Layout::INTERLEAVED};
    return f;
}

class StreamPlayerFixture : public sdstest::LogFixture {
public:
    void SetUp() override {
        ASSERT_TRUE(vyrtest::media::ensureGst());
        LogFixture::SetUp();
        player = MediaPlayer::create();
        ASSERT_TRUE(player);
        player->setObserver(observer);
    }
    void TearDown() override {
        if (player) {
            player->doShutdown();
            player.reset();
        }
        BaseStreamSource::setReadAttemptHook(nullptr);
        LogFixture::TearDown();
    }
    // The WAV fixture's bytes.
    std::vector<char> wavBytes() {
        vyrtest::TempDir dir;
        std::string path = dir.dir() + "/a.wav";
        std::string error;
        EXPECT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Wav, path, &error)) << error;
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Plays the first half of the WAV fixture written into stream (the rest
    // follows when the test writes it); the id once started, 0 on failure.
    SourceId startHalfWritten(WrittenStream& stream) {
        playedWav = wavBytes();
        if (!stream.write(playedWav, 0, playedWav.size() / 2)) {
            return 0;
        }
        SourceId id = player->setSource(stream.reader, nullptr);
        if (id == 0 || !player->play(id) || !observer->waitFor("started", id)) {
            return 0;
        }
        return id;
    }
    bool drain() { return vyrtest::media::drainContext(Peer::context(*player)); }
    GstState pipelineState() {
        GstState state = GST_STATE_VOID_PENDING;
        gst_element_get_state(Peer::pipeline(*player), &state, nullptr, 0);
        return state;
    }
    // The notifications but tags, which may come at any time.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const std::string& e : observer->events.values()) {
            if (e.compare(0, 5, "tags:") != 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    std::shared_ptr<MediaPlayer> player;
    std::vector<char> playedWav;  // set by startHalfWritten
};

}  // namespace streamtest
