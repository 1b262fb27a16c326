// The speech synthesizer and its book reader in this process, on the scripted
// speech backend and a loopback book server.
#include <fstream>
#include <sys/stat.h>

#include "AudioPlayer.h"
#include "PlayerTimer.h"
#include "synth_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/http_server.h"

namespace {

using namespace quorin::service;
namespace scripted = vyrspeech::scripted;

scripted::SynthesisOutcome canceled(int reason) {
    scripted::SynthesisOutcome o;
    o.kind = scripted::SynthesisOutcome::Canceled;
    o.reason = reason;
    o.code = 1;
    o.details = "no key";
    return o;
}
scripted::SynthesisOutcome outcome(scripted::SynthesisOutcome::Kind kind) {
    scripted::SynthesisOutcome o;
    o.kind = kind;
    return o;
}

class Synthesizer : public voxtest::SynthTest {
protected:
    size_t oneSecondSleeps() {
        size_t n = 0;
        for (uint64_t us : sleeps->values()) {
            n += us == 1000000 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(Synthesizer, SpeakingBeforeAnyVoiceBuildsTheDefaultOneAndSavesAWav) {
    ASSERT_TRUE(submit("hello there", 2, 3, 9));
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    // No pipeline yet: nothing plays, so no start and no end of playback.
    EXPECT_EQ((std::vector<int>{E_SYNTHESIZE_COMPLETED, E_BOOK_REPORT_CUR_POSION}), listener->ids());
    Json::Value pos = listener->events.values()[1].data;
    EXPECT_EQ("SyzbookReportCurPosion", pos["type"].asString());
    EXPECT_EQ(2, pos["curEntryRow"].asInt());
    EXPECT_EQ(3, pos["curEntryPage"].asInt());
    EXPECT_EQ(9, pos["bookId"].asInt());
    EXPECT_EQ(3, synth()->getReadBookState());
    auto rec = scripted::record();
    ASSERT_EQ(1, rec.synthesizersMade);
    EXPECT_EQ("en-US-AvaMultilingualNeural", rec.synthVoices[0]);
    EXPECT_EQ(4, rec.synthFormats[0]);
    std::string wav = root.read("/data/tmp.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(0, wav.compare(0, 4, "RIFF"));
    EXPECT_EQ(0, wav.compare(8, 8, "WAVEfmt "));
}

TEST_F(Synthesizer, CanceledWithErrorIsRetriedFourTimesWithARebuiltSynthesizer) {
    for (int i = 0; i < 5; ++i) {
        scripted::pushSynthesis(canceled(1));
    }
    ASSERT_TRUE(submit("x"));
    ASSERT_TRUE(listener->waitFor(E_SYNTHESIZE_FAIL));
    EXPECT_EQ((std::vector<int>{E_SYNTHESIZE_FAIL}), listener->ids());
    EXPECT_EQ(5u, scripted::record().spokenTexts.size());
    EXPECT_EQ(5, scripted::record().synthesizersMade);  // the first and four rebuilt
    EXPECT_EQ(4u, oneSecondSleeps());
    EXPECT_EQ(0, synth()->getReadBookState());

    // A cancel without error is not retried, and the next attempt speaks again.
    scripted::pushSynthesis(canceled(2));
    ASSERT_TRUE(submit("y"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    EXPECT_EQ(4u, oneSecondSleeps());
    EXPECT_EQ(5, scripted::record().synthesizersMade);
}

TEST_F(Synthesizer, TwoExceptionsEndTheRequestSilently) {
    scripted::pushSynthesis(outcome(scripted::SynthesisOutcome::Exception));
    scripted::pushSynthesis(outcome(scripted::SynthesisOutcome::Exception));
    ASSERT_TRUE(submit("x"));
    ASSERT_TRUE(submit("y"));  // accepted once the first has ended
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    EXPECT_EQ((std::vector<int>{E_SYNTHESIZE_COMPLETED, E_BOOK_REPORT_CUR_POSION}), listener->ids());
    auto rec = scripted::record();
    EXPECT_EQ((std::vector<std::string>{"x", "x", "y"}), rec.spokenTexts);
    // Each exception dropped the configuration: rebuilt for the second try and the next request.
    EXPECT_EQ(3u, rec.keys.size());
    EXPECT_EQ(2u, oneSecondSleeps());
}

TEST_F(Synthesizer, EmptyTextCompletesAndPausedSpeechReportsOnlyThePosition) {
    ASSERT_TRUE(submit(""));
    ASSERT_TRUE(listener->waitFor(E_AUDIO_STATE_PLAYBACK_COMPLETED));
    EXPECT_TRUE(scripted::record().spokenTexts.empty());

    EXPECT_TRUE(synth()->audioPause());
    ASSERT_TRUE(submit("while paused"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    EXPECT_EQ((std::vector<int>{E_AUDIO_STATE_PLAYBACK_COMPLETED, E_UI_SET_AUDIO_STATE_PAUSE,
                                E_BOOK_REPORT_CUR_POSION}),
              listener->ids());
    EXPECT_EQ(3, synth()->getReadBookState());
}

TEST_F(Synthesizer, ABusyRequestChangesNothing) {
    scripted::pushSynthesis(outcome(scripted::SynthesisOutcome::Hang));
    ASSERT_TRUE(submit("first", 1, 1, 1));
    ASSERT_TRUE(waitRecord([](const scripted::Record& r) { return r.hanging == 1; }));
    EXPECT_FALSE(synth()->startSynthesize("second", 2, 2, 2));
    scripted::releaseHangs();  // canceled by the user: the next attempt speaks the same text
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    EXPECT_EQ((std::vector<std::string>{"first", "first"}), scripted::record().spokenTexts);
    EXPECT_EQ(1, listener->events.values().back().data["curEntryRow"].asInt());
}

TEST_F(Synthesizer, WatchdogStopsAHungSynthesisOnEveryTickFromTheThirtieth) {
    scripted::pushSynthesis(outcome(scripted::SynthesisOutcome::Hang));
    ASSERT_TRUE(submit("stuck"));
    ASSERT_TRUE(waitRecord([](const scripted::Record& r) { return r.hanging == 1; }));
    playerTimer::Timer::instance()->stop();  // the test ticks
    for (int i = 1; i < 30; ++i) {
        SpeechSynthesizer::OnNotifySynthesizeTimer();
    }
    EXPECT_EQ(0u, listener->count(E_SYNTHESIZE_FAIL));
    EXPECT_EQ(0, scripted::record().stopSpeakingCalls);
    SpeechSynthesizer::OnNotifySynthesizeTimer();
    EXPECT_EQ(1u, listener->count(E_SYNTHESIZE_FAIL));
    EXPECT_EQ(1, scripted::record().stopSpeakingCalls);
    SpeechSynthesizer::OnNotifySynthesizeTimer();
    EXPECT_EQ(2u, listener->count(E_SYNTHESIZE_FAIL));
    EXPECT_EQ(2, scripted::record().stopSpeakingCalls);
    // The call returns: the count starts again and the next attempt speaks.
    scripted::releaseHangs();
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    EXPECT_EQ(0, SpeechSynthesizer::m_synthesizeTimeCount.load());
}

TEST_F(Synthesizer, AHungSynthesisAfterAPauseAndAStopIsStillCutOff) {
    EXPECT_TRUE(synth()->audioPause());
    EXPECT_TRUE(synth()->audioStop());
    scripted::pushSynthesis(outcome(scripted::SynthesisOutcome::Hang));
    ASSERT_TRUE(submit("stuck"));
    ASSERT_TRUE(waitRecord([](const scripted::Record& r) { return r.hanging == 1; }));
    // Thirty periods of the armed watchdog, without waiting them.
    for (int second = 1; second <= 30; ++second) {
        ASSERT_TRUE(playerTimer::Timer::instance()->expireNow()) << "second " << second;
    }
    EXPECT_LE(1u, listener->count(E_SYNTHESIZE_FAIL));
    EXPECT_LE(1, scripted::record().stopSpeakingCalls);
    // The stop reaches the call: it returns and the worker is free for the next entry.
    scripted::releaseHangs();
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    ASSERT_TRUE(submit("next"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION, 2));
    EXPECT_EQ("next", scripted::record().spokenTexts.back());
}

TEST_F(Synthesizer, SecondStopReportsTheStoppedState) {
    EXPECT_TRUE(synth()->audioPause());
    EXPECT_TRUE(synth()->audioStop());
    vyrtest::CaptureFd err(2);
    EXPECT_FALSE(synth()->audioStop());
    EXPECT_NE(std::string::npos, err.finish().find("The state is stopped!! return"));
    EXPECT_EQ(0, synth()->getReadBookState());
}

TEST_F(Synthesizer, SsmlHelpers) {
    const struct {
        const char* voice;
        const char* code;
    } cases[] = {{"en-US-AvaMultilingualNeural", "en-US"},
                 {"de-DE-Katja", "de-DE"},
                 {"zh-CN-a-b", "zh-CN"},
                 {"fr-FR", "en-US"},
                 {"plain", "en-US"},
                 {"", "en-US"},
                 {"--", "-"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, synth()->extractLanguageCode(c.voice)) << c.voice;
    }
    EXPECT_EQ(0, synth()->interfaceCall());
    synth()->switchInterfaceCall();
    EXPECT_EQ(1, synth()->interfaceCall());
    synth()->switchInterfaceCall();
    EXPECT_EQ(0, synth()->interfaceCall());

    ASSERT_TRUE(submit("Hi"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_REPORT_CUR_POSION));
    synth()->updateSSML("");
    std::string ssml;
    synth()->replaceSSMLTextContent(ssml);
    EXPECT_EQ(
        "<speak version='1.0' xmlns='http://www.w3.org/2001/10/synthesis' xml:lang='en-US'>\n"
        "<voice name='en-US-AvaMultilingualNeural'>\nHi</voice>\n</speak>",
        ssml);
    // Longer than the buffer: cut.
    synth()->updateSSML("de-DE-" + std::string(2000, 'v'));
    synth()->replaceSSMLTextContent(ssml);
    EXPECT_EQ(1023u, ssml.size());
}

// ---- book reader -------------------------------------------------------------

class BookReader : public voxtest::SynthTest {
protected:
    void SetUp() override {
        voxtest::SynthTest::SetUp();
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        AudioPlayer::Instance()->audioStop();
        voxtest::SynthTest::TearDown();
    }
    void setSource(const std::string& uri, const std::string& bookName = "Book") {
        synth()->SetDataSource(uri, "http://img", "en-GB-Sonia", 2, 4, 7, bookName);
    }
    std::vector<std::string> page(int size, int target, std::string* content = nullptr,
                                  int* total = nullptr) {
        std::string c, uri;
        int t = -1;
        auto lines = synth()->readTargetPage(size, target, c, uri, &t);
        if (content) *content = c;
        if (total) *total = t;
        return lines;
    }
    vyrtest::HttpServer server;
};

TEST_F(BookReader, PagesOfLinesAndTheEndOfTheBook) {
    std::string book;
    for (int i = 1; i <= 25; ++i) {
        book += "line " + std::to_string(i) + (i < 25 ? "\n" : "");
    }
    server.serveBody("/book.txt", book, "text/plain");
    setSource(server.url("/book.txt"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS));
    EXPECT_EQ(3, synth()->getReadBookState());
    EXPECT_EQ(1, scripted::record().synthesizersMade);
    EXPECT_EQ("en-GB-Sonia", scripted::record().synthVoices.back());

    int total = 0;
    std::string content;
    auto first = page(10, 1, &content, &total);
    EXPECT_EQ(3, total);
    ASSERT_EQ(10u, first.size());
    EXPECT_EQ("line 1", first[0]);
    EXPECT_EQ("line 10", first[9]);
    EXPECT_EQ(0u, listener->count(E_BOOK_END_OF_FILE));
    auto last = page(10, 3, &content, &total);
    ASSERT_EQ(5u, last.size());
    EXPECT_EQ("line 25", last[4]);
    EXPECT_EQ(1u, listener->count(E_BOOK_END_OF_FILE));
    EXPECT_TRUE(page(10, 4, &content).empty());
    EXPECT_EQ("", content);
    // Pages without size, a size that is not a number and target pages at or below 0.
    EXPECT_TRUE(page(0, 1, &content, &total).empty());
    EXPECT_EQ(0, total);
    EXPECT_TRUE(page(-3, 1, &content, &total).empty());
    auto zero = page(10, 0, &content, &total);
    ASSERT_EQ(10u, zero.size());
    EXPECT_EQ("line 1", zero[0]);
    EXPECT_EQ(3, total);
    EXPECT_EQ(10u, page(10, -2147483647).size());
    EXPECT_TRUE(page(2147483647, 2147483647).empty());

    std::string bookName, image, voice;
    int tp = 0, tr = 0, id = 0;
    EXPECT_TRUE(synth()->getBookInfo(bookName, image, voice, &tp, &tr, &id));
    EXPECT_EQ("Book", bookName);
    EXPECT_EQ("http://img", image);
    EXPECT_EQ("en-GB-Sonia", voice);
    EXPECT_EQ(2, tp);
    EXPECT_EQ(4, tr);
    EXPECT_EQ(7, id);
}

TEST_F(BookReader, CarriageReturnsBecomeLineFeeds) {
    server.serveBody("/crlf.txt", "abc\r\nde\r\n", "text/plain");
    setSource(server.url("/crlf.txt"));
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS));
    std::string content;
    auto lines = page(1, 1, &content);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("abc\n", lines[0]);
    EXPECT_EQ("abc\n\n", content);
}

TEST_F(BookReader, FailedDownloadsRaiseNothingAndKeepTheNewSource) {
    server.serveBody("/good.txt", "one\ntwo\n", "text/plain");
    setSource(server.url("/good.txt"), "Old");
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS));

    server.serveBody("/empty.txt", "", "text/plain");
    setSource(server.url("/empty.txt"), "Empty");
    ASSERT_TRUE(server.waitForRequests("/empty.txt", 5));
    EXPECT_EQ(1u, listener->count(E_BOOK_DOWNLOAD_SUCCESS));
    std::string bookName, image, voice;
    int tp = 0, tr = 0, id = 0;
    synth()->getBookInfo(bookName, image, voice, &tp, &tr, &id);
    EXPECT_EQ("Empty", bookName);
    EXPECT_EQ("en-GB-Sonia", voice);
    int total = -1;
    EXPECT_TRUE(page(10, 1, nullptr, &total).empty());
    EXPECT_EQ(0, total);

    // An error page is no book either.
    server.answerStatus("/missing.txt", 404);
    setSource(server.url("/missing.txt"));
    ASSERT_TRUE(server.waitForRequests("/missing.txt", 5));
    EXPECT_TRUE(page(10, 1).empty());

    // Local files are not fetched: the speech key stays where it is.
    root.write("/data/json/service.json", "{\"speechKey\": \"secret\"}");
    setSource("file://" + root.path("/data/json/service.json"));
    EXPECT_TRUE(page(10, 1).empty());
    EXPECT_FALSE(root.exists("/data/book.txt"));
    EXPECT_EQ(1u, listener->count(E_BOOK_DOWNLOAD_SUCCESS));
}

TEST_F(BookReader, ACutDownloadAfterAPagedBookPagesNothing) {
    server.serveBody("/old.txt", "OLD1\nOLD2\n", "text/plain");
    setSource(server.url("/old.txt"), "Old");
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS));
    ASSERT_EQ(2u, page(10, 1).size());  // paged, never spoken: the player is stopped

    server.serveBody("/cut.txt", "HALF1\nHALF2\nTHE REST OF THE BOOK\n", "text/plain");
    server.cutAfter("/cut.txt", 12);
    setSource(server.url("/cut.txt"), "New");
    ASSERT_TRUE(server.waitForRequests("/cut.txt", 5));
    std::string content, uri;
    int total = -1;
    EXPECT_TRUE(synth()->readTargetPage(10, 1, content, uri, &total).empty());
    EXPECT_EQ("", content);
    EXPECT_EQ(0, total);
    EXPECT_EQ(server.url("/cut.txt"), uri);
    EXPECT_EQ(1u, listener->count(E_BOOK_DOWNLOAD_SUCCESS));
    EXPECT_FALSE(root.exists("/data/book.txt"));
    EXPECT_FALSE(root.exists("/data/book.txt.part"));

    // The next whole book is read from its start.
    server.serveBody("/next.txt", "NEXT\n", "text/plain");
    setSource(server.url("/next.txt"), "Next");
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS, 2));
    EXPECT_EQ((std::vector<std::string>{"NEXT"}), page(10, 1));
}

TEST_F(BookReader, SpeechFinishingWhileASourceIsSetIsSavedButNotPlayed) {
    server.serveBody("/held.txt", "a\nb\n", "text/plain");
    server.holdAnswers("/held.txt");
    std::thread setter([&] { setSource(server.url("/held.txt")); });
    ASSERT_TRUE(server.waitForRequests("/held.txt", 1));
    ASSERT_TRUE(submit("during the switch"));
    ASSERT_TRUE(submit(""));  // its completion orders the events: the first has ended
    ASSERT_TRUE(listener->waitFor(E_AUDIO_STATE_PLAYBACK_COMPLETED));
    EXPECT_TRUE(root.exists("/data/tmp.wav"));
    server.releaseHeld();
    setter.join();
    ASSERT_TRUE(listener->waitFor(E_BOOK_DOWNLOAD_SUCCESS));
    EXPECT_EQ(
        (std::vector<int>{E_SYNTHESIZE_COMPLETED, E_AUDIO_STATE_PLAYBACK_COMPLETED, E_BOOK_DOWNLOAD_SUCCESS}),
        listener->ids());
    EXPECT_FALSE(root.exists("/data/tmp.wav"));  // a new source forgets the last entry
}

TEST_F(BookReader, PageNavigationRaisesItsEventAndForgetsTheEntry) {
    root.write("/data/tmp.wav", "x");
    EXPECT_TRUE(synth()->playPreviousPage());
    EXPECT_FALSE(root.exists("/data/tmp.wav"));
    root.write("/data/tmp.wav", "x");
    EXPECT_TRUE(synth()->playNextPage());
    EXPECT_FALSE(root.exists("/data/tmp.wav"));
    EXPECT_EQ((std::vector<int>{E_BOOK_PREVIOUS_PAGE, E_BOOK_NEXT_PAGE}), listener->ids());
    EXPECT_EQ("SyzBookNextPageEvt", listener->events.values()[1].data["type"].asString());
}

TEST_F(BookReader, ByteBasedPages) {
    root.write("/data/bytes.bin", std::string(25, 'a') + "bcdef");
    EXPECT_EQ(3, synth()->getTotalPages("/data/bytes.bin", 12u));
    EXPECT_EQ(0, synth()->getTotalPages("/data/bytes.bin", 0u));
    auto third = synth()->readTargetPage("/data/bytes.bin", 12u, 3u);
    EXPECT_EQ("abcdef", std::string(third.begin(), third.end()));
    EXPECT_TRUE(synth()->readTargetPage("/data/bytes.bin", 12u, 9u).empty());
    // A page size past the file is the rest of the file, never an allocation of that size.
    EXPECT_EQ(30u, synth()->readTargetPage("/data/bytes.bin", 4294967295u, 1u).size());
}

}  // namespace
