// The offline voice road: espeak-ng says a command, the test sends it as IMA
// ADPCM reports of a type 2 voice remote on a fake hidraw node; the
// voice-remote input decodes it into the recognizer's push stream and the
// offline backend (pocketsphinx) recognizes it under the request's id.
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "fake_hidraw.h"
#include "speech_fixture.h"
#include "vyrtest/spoken_audio.h"

using quorin::service::RecognizeEvt;

namespace {

class VoiceChain : public voxtest::SpeechTest {};

TEST_F(VoiceChain, SpokenCommandThroughTheRemoteIsRecognized) {
    struct stat st;
    if (::stat("/usr/share/pocketsphinx/model/en-us/en-us", &st) != 0) {
        GTEST_SKIP() << "pocketsphinx-en-us is not installed";
    }
    vyrtest::TempDir dir;
    std::string grammar = dir.dir() + "/commands.gram";
    std::ofstream(grammar) << "#JSGF V1.0;\ngrammar commands;\npublic <command> = play music | stop | "
                              "turn on the television | what is the weather | next channel;\n";
    ::setenv("VYR_SPEECH_GRAMMAR", grammar.c_str(), 1);
    std::string wav = dir.dir() + "/play.wav";
    ASSERT_TRUE(vyrtest::speakToWav16k("play music", wav));
    std::vector<int16_t> audio(16000 * 3 / 10, 0);  // 0.3 s of silence, the words, 3.5 s of silence
    auto words = vyrtest::readWavSamples(wav);
    ASSERT_FALSE(words.empty());
    audio.insert(audio.end(), words.begin(), words.end());
    audio.insert(audio.end(), 16000 * 35 / 10, 0);

    voxtest::FakeHidraw nodes(root);
    nodes.add(0, 0x1B54, 0x1601);  // vendor type 2
    startRecognizer();
    ASSERT_EQ(quorin::service::BLUETOOTH, recognizer()->deviceType());
    ASSERT_TRUE(waitWarmedUp());
    auto& ble = quorin::service::bleAudioService::Instance();
    ble.remoteConnected = true;
    ASSERT_TRUE(ble.audioStart());

    ASSERT_TRUE(recognizer()->startRecognize(42));
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STARTED, 42));
    voxtest::ImaEncoder encoder;
    for (const auto& report : encoder.reports(audio)) {
        ASSERT_TRUE(nodes.send(0, report));
    }
    EXPECT_TRUE(listener->events.waitFor(
        [](const voxtest::RecEvent& e) {
            return e.evt == RecognizeEvt::RECOGNIZED && e.id == 42 && e.text == "play music";
        },
        60000));
    EXPECT_TRUE(recognizer()->stopRecognize());
    ASSERT_TRUE(listener->waitFor(RecognizeEvt::SESSION_STOPPED, 42));
    ble.audioStop();
    ble.remoteConnected = false;
    ::unsetenv("VYR_SPEECH_GRAMMAR");
}

}  // namespace
