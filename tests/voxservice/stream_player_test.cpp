// The stream media player's commands and the streams it plays to the end.
#include "stream_player_fixture.h"

using namespace streamtest;
using namespace std::chrono_literals;

namespace {

class StreamPlayer : public StreamPlayerFixture {};

TEST_F(StreamPlayer, PlaysStreamsToTheEnd) {
    // A WAV file written by another thread while it plays.
    std::vector<char> wav = wavBytes();
    ASSERT_GT(wav.size(), 44u);
    WrittenStream stream;
    ASSERT_TRUE(stream.writer && stream.reader);
    SourceId id = player->setSource(stream.reader, nullptr);
    ASSERT_NE(id, 0u);
    std::thread writer([&] {
        for (size_t at = 0; at < wav.size(); at += 4096) {
            stream.write(wav, at, std::min(wav.size(), at + 4096));
        }
        stream.close();
    });
    ASSERT_TRUE(player->play(id));
    EXPECT_TRUE(observer->waitFor("finished", id));
    writer.join();
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", id),
                                                  RecordingObserver::event("finished", id)}));

    // Raw samples described by a format.
    observer->events.clear();
    std::shared_ptr<AttachmentReader> raw =
        quorin::service::attachment::AttachmentUtils::createAttachmentReader(rawS16(4800));
    SourceId rawId = player->setSource(raw, &s16Mono16k());
    EXPECT_EQ(rawId, id + 1);
    ASSERT_TRUE(player->play(rawId));
    EXPECT_TRUE(observer->waitFor("finished", rawId));
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", rawId),
                                                  RecordingObserver::event("finished", rawId)}));
    EXPECT_EQ(count({"MediaPlayer:handleBusMessageError"}), 0u);

    // Nothing runs commands after shutdown: they fail instead of waiting.
    player->doShutdown();
    EXPECT_EQ(player->setSource(neverData(), nullptr), 0u);
    EXPECT_FALSE(player->stop(rawId));
    EXPECT_EQ(player->getOffset(rawId), -1ms);
    player.reset();
}

TEST_F(StreamPlayer, PlayersKeepToTheirOwnContexts) {
    // A loop of the host on the default context, and a second player.
    GMainLoop* hostLoop = g_main_loop_new(nullptr, FALSE);
    std::thread host([hostLoop] { g_main_loop_run(hostLoop); });
    std::shared_ptr<MediaPlayer> second = MediaPlayer::create();
    ASSERT_TRUE(second);
    auto secondObserver = std::make_shared<RecordingObserver>();
    second->setObserver(secondObserver);

    using quorin::service::attachment::AttachmentUtils;
    SourceId a = player->setSource(AttachmentUtils::createAttachmentReader(rawS16(3200)), &s16Mono16k());
    SourceId b = second->setSource(AttachmentUtils::createAttachmentReader(rawS16(3200)), &s16Mono16k());
    ASSERT_TRUE(a != 0 && b != 0 && a != b);
    ASSERT_TRUE(player->play(a));
    ASSERT_TRUE(second->play(b));
    EXPECT_TRUE(observer->waitFor("finished", a));
    EXPECT_TRUE(secondObserver->waitFor("finished", b));
    // Nothing of the first player's stream reached the second observer.
    EXPECT_EQ(secondObserver->events.values(),
              (std::vector<std::string>{RecordingObserver::event("started", b),
                                        RecordingObserver::event("finished", b)}));

    second->doShutdown();
    // Quit from inside the loop: a quit before it runs would be lost.
    g_idle_add(
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        hostLoop);
    host.join();
    g_main_loop_unref(hostLoop);
}

TEST_F(StreamPlayer, PlayWithoutSourcePostsNothing) {
    // With the loop held, a posted command would hang here.
    vyrtest::Gate gate;
    std::function<gboolean()> hold;
    Peer::holdLoop(*player, &gate, &hold);
    EXPECT_FALSE(player->play(1));
    EXPECT_EQ(count({"MediaPlayer:playFailed:reason=sourceNotSet"}), 1u);
    EXPECT_EQ(player->getNumBytesBuffered(), 0u);
    gate.open();
    EXPECT_TRUE(drain());
}

TEST_F(StreamPlayer, CommandsCheckTheIdAndTheState) {
    SourceId id = player->setSource(neverData(), nullptr);
    ASSERT_NE(id, 0u);
    for (auto command : {&MediaPlayer::play, &MediaPlayer::stop, &MediaPlayer::pause, &MediaPlayer::resume}) {
        EXPECT_FALSE(((*player).*command)(id + 1));
    }
    EXPECT_EQ(count({"MediaPlayer:validateSourceAndIdFailed:reason=sourceIdMismatch"}), 4u);
    EXPECT_EQ(count({"MediaPlayer:handlePlayFailed"}), 1u);
    EXPECT_EQ(count({"MediaPlayer:handleStopFailed"}), 1u);

    EXPECT_FALSE(player->resume(id));
    EXPECT_EQ(count({"MediaPlayer:handleResumeFailed:reason=notCurrentlyPaused"}), 1u);
    EXPECT_FALSE(player->pause(id));
    EXPECT_EQ(count({"MediaPlayer:handlePauseFailed:reason=noAudioPlaying"}), 1u);

    EXPECT_TRUE(player->play(id));
    EXPECT_FALSE(player->play(id));  // still pending
    // A stop interrupting a play reports it started, then stopped.
    EXPECT_TRUE(player->stop(id));
    ASSERT_TRUE(observer->waitFor("stopped", id));  // reported after the answer
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", id),
                                                  RecordingObserver::event("stopped", id)}));
    clearLogs();
    EXPECT_FALSE(player->stop(id));
    EXPECT_EQ(count({"MediaPlayer:validateSourceAndIdFailed:reason=sourceNotSet"}), 1u);
    EXPECT_EQ(player->getNumBytesBuffered(), 0u);
}

TEST_F(StreamPlayer, SetSourceWhilePlayingStopsTheOldStream) {
    WrittenStream stream;
    SourceId id = startHalfWritten(stream);
    ASSERT_NE(id, 0u);
    EXPECT_GT(player->getOffset(id).count(), -1);

    SourceId next = player->setSource(neverData(), nullptr);
    EXPECT_EQ(next, id + 1);
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", id),
                                                  RecordingObserver::event("stopped", id)}));
    // A stale id answers the position saved at the last teardown: the old
    // stream's, until the next stream's teardown. A stop has already set the
    // pipeline to NULL when it tears down, so that one saved none.
    EXPECT_GE(player->getOffset(id).count(), 0);
    ASSERT_TRUE(player->play(next));
    ASSERT_TRUE(player->stop(next));
    EXPECT_EQ(player->getOffset(id), -1ms);
    EXPECT_EQ(player->getOffset(next), -1ms);
}

TEST_F(StreamPlayer, PauseWhilePlayIsPending) {
    std::vector<char> wav = wavBytes();
    WrittenStream stream;
    SourceId id = player->setSource(stream.reader, nullptr);
    ASSERT_TRUE(player->play(id));
    ASSERT_TRUE(player->pause(id));
    // A refilled buffer does not undo the pause.
    ASSERT_TRUE(vyrtest::media::postBuffering(Peer::pipeline(*player), 100));
    ASSERT_TRUE(stream.write(wav, 0, wav.size() / 2));
    ASSERT_TRUE(observer->waitFor("paused", id));
    ASSERT_TRUE(drain());
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", id),
                                                  RecordingObserver::event("paused", id)}));
    EXPECT_EQ(pipelineState(), GST_STATE_PAUSED);
    EXPECT_EQ(player->getOffset(id), -1ms);

    ASSERT_TRUE(player->resume(id));
    ASSERT_TRUE(observer->waitFor("resumed", id));
    EXPECT_GE(player->getOffset(id).count(), 0);
    ASSERT_TRUE(stream.write(wav, wav.size() / 2, wav.size()));
    stream.close();
    EXPECT_TRUE(observer->waitFor("finished", id));
}

TEST_F(StreamPlayer, PauseAndResumeWhilePlaying) {
    WrittenStream stream;
    SourceId id = startHalfWritten(stream);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(player->pause(id));
    ASSERT_TRUE(observer->waitFor("paused", id));
    EXPECT_FALSE(player->pause(id));
    ASSERT_TRUE(player->resume(id));
    ASSERT_TRUE(observer->waitFor("resumed", id));
    EXPECT_FALSE(player->resume(id));
    EXPECT_EQ(count({"MediaPlayer:handleResumeFailed:reason=alreadyPlaying"}), 1u);
    ASSERT_TRUE(player->stop(id));
    ASSERT_TRUE(observer->waitFor("stopped", id));
    EXPECT_EQ(events(),
              (std::vector<std::string>{
                  RecordingObserver::event("started", id), RecordingObserver::event("paused", id),
                  RecordingObserver::event("resumed", id), RecordingObserver::event("stopped", id)}));
}

TEST_F(StreamPlayer, CommandFromAnObserverCallbackFails) {
    vyrtest::Recorder<bool> answers;
    MediaPlayer* raw = player.get();
    observer->onEvent = [&](const std::string& what, SourceId id) {
        if (what == "started") {
            answers.add(raw->stop(id));
            answers.add(raw->getOffset(id) == -1ms);
        }
    };
    SourceId id = player->setSource(neverData(), nullptr);
    ASSERT_TRUE(player->play(id));
    // The stop interrupting the play reports started from the loop thread.
    ASSERT_TRUE(player->stop(id));
    ASSERT_TRUE(answers.waitCount(2));
    EXPECT_EQ(answers.values(), (std::vector<bool>{false, true}));
    EXPECT_EQ(count({"MediaPlayer:stopFailed:reason=calledOnLoopThread"}), 1u);
    EXPECT_EQ(count({"MediaPlayer:getOffsetFailed:reason=calledOnLoopThread"}), 1u);
    observer->onEvent = nullptr;
}

}  // namespace
