// The speech recognizer on the scripted speech backend. Each case runs as its
// own process (the recognizer is a process-wide singleton).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "speech_fixture.h"

using quorin::service::BLUETOOTH;
using quorin::service::RecognizeEvt;
using quorin::service::USB_DONGLE;
namespace scripted = vyrspeech::scripted;

namespace {

using ScriptEvent = scripted::ScriptEvent;

ScriptEvent recognized(const std::string& text) {
    ScriptEvent e;
    e.kind = ScriptEvent::Recognized;
    e.text = text;
    return e;
}

std::string pcmUevent(const std::string& action, unsigned card, unsigned device) {
    return vyrtest::UeventText(action, vyrtest::soundPcmDevpath(card, device), {"SUBSYSTEM=sound"});
}

class RecognizerTest : public voxtest::SpeechTest {};

TEST_F(RecognizerTest, ListedMicrophoneGivesUsbDongleWithItsDeviceName) {
    vyrtest::writeSoundCard(root, {});  // card 1, device 0
    startRecognizer();
    EXPECT_EQ(USB_DONGLE, recognizer()->deviceType());
    auto rec = scripted::record();
    EXPECT_EQ(std::vector<std::string>{"hw:1,0"}, rec.deviceNames);
    EXPECT_EQ(1, rec.fromConfigCalls);
    EXPECT_EQ((std::map<int, std::string>{{3001, "en-US"}, {9002, "3000"}}), rec.lastProperties);
}

TEST_F(RecognizerTest, NoMicrophoneGivesBluetoothAndNoRequestBeforeTheWarmUp) {
    setNetwork(false);  // the warm-up waits for the network
    startRecognizer();
    EXPECT_EQ(BLUETOOTH, recognizer()->deviceType());
    EXPECT_TRUE(scripted::record().deviceNames.empty());
    EXPECT_FALSE(recognizer()->startRecognize(1));
    EXPECT_FALSE(recognizer()->isRecognizing());
}

TEST_F(RecognizerTest, SourceNoneAnswersTrueAndDoesNothing) {
    // Before any configuration the source is NONE.
    EXPECT_TRUE(recognizer()->startRecognize(3));
    EXPECT_FALSE(recognizer()->isRecognizing());
    EXPECT_EQ(0, scripted::record().sessionsStarted);
}

TEST_F(RecognizerTest, UsbSessionStoppedBeforeAPhraseIsCanceledThenStopped) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    scripted::pushSession({});
    ASSERT_TRUE(recognizer()->startRecognize(5));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STARTED, 5));
    EXPECT_TRUE(recognizer()->isRecognizing());
    EXPECT_FALSE(recognizer()->startRecognize(6));  // busy
    EXPECT_TRUE(recognizer()->stopRecognize());
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STOPPED, 5));
    EXPECT_EQ((std::vector<RecognizeEvt>{RecognizeEvt::SESSION_STARTED, RecognizeEvt::CANCELED,
                                         RecognizeEvt::SESSION_STOPPED}),
              listener->of(5));
    for (const auto& e : listener->events.values()) {
        EXPECT_EQ("", e.text);
    }
    EXPECT_TRUE(listener->of(6).empty());
}

TEST_F(RecognizerTest, TwoPhrasesInOneUsbSessionAndTheNextRequest) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    scripted::pushSession({recognized("play music"), recognized("next channel")});
    ASSERT_TRUE(recognizer()->startRecognize(7));
    ASSERT_TRUE(listener->events.waitUntil([](const std::vector<voxtest::RecEvent>& all) {
        return std::count_if(all.begin(), all.end(), [](const voxtest::RecEvent& e) {
                   return e.evt == RecognizeEvt::RECOGNIZED;
               }) == 2;
    }));
    EXPECT_TRUE(recognizer()->stopRecognize());
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STOPPED, 7));
    EXPECT_EQ((std::vector<RecognizeEvt>{RecognizeEvt::SESSION_STARTED, RecognizeEvt::RECOGNIZED,
                                         RecognizeEvt::RECOGNIZED, RecognizeEvt::SESSION_STOPPED}),
              listener->of(7));
    auto all = listener->events.values();
    EXPECT_EQ("play music", all[1].text);
    EXPECT_EQ("next channel", all[2].text);

    // The worker takes the next request: a notification is never lost.
    scripted::pushSession({recognized("stop")});
    ASSERT_TRUE(waitSessionsEnded(1));
    ASSERT_TRUE(recognizer()->startRecognize(8));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::RECOGNIZED, 8));
    EXPECT_TRUE(recognizer()->stopRecognize());
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STOPPED, 8));
}

TEST_F(RecognizerTest, SdkExceptionGivesErrorAndTearsTheConfigurationDown) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    scripted::failNext("StartContinuousRecognitionAsync", "connection refused");
    ASSERT_TRUE(recognizer()->startRecognize(9));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::ERROR, 9));
    EXPECT_EQ(1, scripted::record().fromConfigCalls);
    // Torn down: the next request configures again.
    scripted::pushSession({});
    ASSERT_TRUE(waitSessionsEnded(1));
    ASSERT_TRUE(recognizer()->startRecognize(10));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STARTED, 10));
    EXPECT_EQ(2, scripted::record().fromConfigCalls);
    EXPECT_TRUE(recognizer()->stopRecognize());
}

TEST_F(RecognizerTest, BluetoothStartExceptionGivesError) {
    startRecognizer();
    ASSERT_TRUE(waitWarmedUp());
    scripted::failNext("StartContinuousRecognitionAsync", "connection refused");
    int before = scripted::record().fromConfigCalls;
    EXPECT_FALSE(recognizer()->startRecognize(11));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::ERROR, 11));
    EXPECT_FALSE(recognizer()->isRecognizing());
    // Configured again on demand.
    ASSERT_TRUE(recognizer()->startRecognize(12));
    EXPECT_EQ(before + 1, scripted::record().fromConfigCalls);
    EXPECT_TRUE(recognizer()->stopRecognize());
}

TEST_F(RecognizerTest, LanguageLookupAndReconfiguration) {
    auto* r = recognizer();
    const struct {
        const char* lang;
        const char* region;
        const char* locale;
    } cases[] = {{"en", "IN", "en-IN"}, {"en", "US", "en-US"}, {"zh", "CN", "zh-CN"}, {"zh", "TW", "en-US"},
                 {"hi", "XX", "hi-IN"}, {"de", "DE", "en-US"}, {"uk", "", "uk-UA"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.locale, r->getLangCode(c.lang, c.region)) << c.lang << "-" << c.region;
    }
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    ASSERT_EQ(1, scripted::record().fromConfigCalls);
    EXPECT_TRUE(r->setLanguage("en"));  // en-US again: nothing is built
    EXPECT_EQ(1, scripted::record().fromConfigCalls);
    EXPECT_TRUE(r->setLanguage("hi"));
    auto rec = scripted::record();
    EXPECT_EQ(2, rec.fromConfigCalls);
    EXPECT_EQ("hi-IN", rec.lastProperties[3001]);
    EXPECT_TRUE(r->setLanguage("hi"));
    EXPECT_EQ(2, scripted::record().fromConfigCalls);
}

TEST_F(RecognizerTest, UnplugAtStartPresentCardWithRemoteSwitchesToBluetooth) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    ASSERT_EQ(USB_DONGLE, recognizer()->deviceType());
    quorin::service::bleAudioService::Instance().remoteConnected = true;
    feed->Feed(pcmUevent("remove", 1, 0));  // the card was there before the monitor started
    ASSERT_TRUE(waitConfiguredAfterPlug("Bluetooth"));
    EXPECT_EQ(BLUETOOTH, recognizer()->deviceType());
    quorin::service::bleAudioService::Instance().remoteConnected = false;
}

TEST_F(RecognizerTest, UnplugWithoutRemoteFallsBackToWhatIsLeft) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    ASSERT_EQ(USB_DONGLE, recognizer()->deviceType());
    ASSERT_EQ(0, ::unlink(root.path("/sys/class/sound/card1").c_str()));
    feed->Feed(pcmUevent("remove", 1, 0));
    ASSERT_TRUE(waitConfiguredAfterPlug("Bluetooth"));
    EXPECT_EQ(BLUETOOTH, recognizer()->deviceType());
}

TEST_F(RecognizerTest, PlugInSwitchesToUsbEvenWithARemote) {
    startRecognizer();
    ASSERT_EQ(BLUETOOTH, recognizer()->deviceType());
    quorin::service::bleAudioService::Instance().remoteConnected = true;
    vyrtest::writeSoundCard(root, {});
    feed->Feed(pcmUevent("add", 1, 0));
    ASSERT_TRUE(waitConfiguredAfterPlug("USB dongle"));
    EXPECT_EQ(USB_DONGLE, recognizer()->deviceType());
    EXPECT_EQ(std::vector<std::string>{"hw:1,0"}, scripted::record().deviceNames);
    quorin::service::bleAudioService::Instance().remoteConnected = false;
}

TEST_F(RecognizerTest, WarmUpOnceAfterTheNetworkThenAnOpenStream) {
    setNetwork(false);
    // The network comes up during the warm-up's waits for it.
    vyrhost::setSleepHook([rec = m_sleeps](uint64_t us) {
        rec->add(us);
        if (rec->size() == 25) {
            setNetwork(true);
        }
    });
    startRecognizer();
    ASSERT_TRUE(waitWarmedUp());
    auto rec = scripted::record();
    ASSERT_EQ(6400u, rec.pushedBytes.size());
    std::vector<int16_t> tone(3200);
    std::memcpy(tone.data(), rec.pushedBytes.data(), 6400);
    for (int i : {0, 1, 9, 100, 3199}) {
        EXPECT_EQ(static_cast<int16_t>(32767.0 * std::sin(2.0 * M_PI * 440.0 * i / 16000.0)), tone[i]) << i;
    }
    EXPECT_EQ(1, rec.streamsClosed);
    EXPECT_EQ(1, rec.sessionsStarted);
    EXPECT_EQ(2, rec.fromConfigCalls);  // rebuilt with a fresh stream
    EXPECT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STARTED, 0));
    EXPECT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STOPPED, 0));
    // It waited for the network: more than the two 1 s waits of a connected start.
    uint64_t waited = 0;
    for (uint64_t us : sleeps.values()) {
        waited += us;
    }
    EXPECT_GE(waited, 2000000u + 5000000u + 500000u);

    // The first remote request writes into an open stream.
    ASSERT_TRUE(recognizer()->startRecognize(21));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STARTED, 21));
    std::vector<char> pcm(640, 1);
    quorin::service::bleAudioService::Instance().pcmCallback(pcm.data(), static_cast<int>(pcm.size()));
    EXPECT_EQ(6400u + 640u, scripted::record().pushedBytes.size());
    EXPECT_TRUE(recognizer()->stopRecognize());
}

}  // namespace
