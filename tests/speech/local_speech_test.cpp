// The speech SDK stand-in: the offline backend on spoken audio, and the
// scripted backend's script file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "SpeechSdk.h"
#include "SpeechScript.h"
#include "vyrtest/spoken_audio.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace sdk = Microsoft::CognitiveServices::Speech;

namespace {

struct Seen {
    std::string what;
    std::string text;
};

// Records the five events of a recognizer as ("recognizing"|"recognized"|..., text).
void record(sdk::SpeechRecognizer& r, const std::shared_ptr<vyrtest::Recorder<Seen>>& seen) {
    r.Recognizing.Connect([seen](const sdk::SpeechRecognitionEventArgs& e) {
        seen->add({"recognizing", e.Result->Text});
    });
    r.Recognized.Connect([seen](const sdk::SpeechRecognitionEventArgs& e) {
        seen->add({e.Result->Reason == sdk::ResultReason::RecognizedSpeech ? "recognized" : "nomatch",
                   e.Result->Text});
    });
    r.Canceled.Connect([seen](const sdk::SpeechRecognitionCanceledEventArgs& e) {
        seen->add(
            {e.Reason == sdk::CancellationReason::EndOfStream ? "endofstream" : "error", e.ErrorDetails});
    });
    r.SessionStarted.Connect([seen](const sdk::SessionEventArgs&) { seen->add({"started", ""}); });
    r.SessionStopped.Connect([seen](const sdk::SessionEventArgs&) { seen->add({"stopped", ""}); });
}

bool modelInstalled() {
    struct stat st;
    return ::stat("/usr/share/pocketsphinx/model/en-us/en-us", &st) == 0;
}

class LocalSpeech : public ::testing::Test {
protected:
    void SetUp() override {
        if (!modelInstalled()) {
            GTEST_SKIP() << "pocketsphinx-en-us is not installed";
        }
        ::setenv("VYR_SPEECH_BACKEND", "local", 1);
        std::string grammar = dir.dir() + "/commands.gram";
        std::ofstream(grammar) << "#JSGF V1.0;\ngrammar commands;\npublic <command> = play music | stop | "
                                  "turn on the television | what is the weather | next channel;\n";
        ::setenv("VYR_SPEECH_GRAMMAR", grammar.c_str(), 1);
        wav = dir.dir() + "/play.wav";
        ASSERT_TRUE(vyrtest::speakToWav16k("play music", wav));
        config = sdk::SpeechConfig::FromSubscription("", "local");
        config->SetSpeechRecognitionLanguage("en-US");
        config->SetProperty(sdk::PropertyId::Speech_SegmentationSilenceTimeoutMs, "3000");
    }
    void TearDown() override { ::unsetenv("VYR_SPEECH_GRAMMAR"); }

    vyrtest::TempDir dir;
    std::string wav;
    std::shared_ptr<sdk::SpeechConfig> config;
    std::shared_ptr<vyrtest::Recorder<Seen>> seen = std::make_shared<vyrtest::Recorder<Seen>>();
};

bool has(const std::vector<Seen>& all, const std::string& what, const std::string& text) {
    for (const auto& s : all) {
        if (s.what == what && s.text == text) {
            return true;
        }
    }
    return false;
}

TEST_F(LocalSpeech, FileDeviceIsRecognizedThenEnds) {
    auto r = sdk::SpeechRecognizer::FromConfig(config,
                                               sdk::Audio::AudioConfig::FromMicrophoneInput("file:" + wav));
    record(*r, seen);
    r->StartContinuousRecognitionAsync().get();
    ASSERT_TRUE(seen->waitFor([](const Seen& s) { return s.what == "stopped"; }, 60000));
    auto all = seen->values();
    EXPECT_EQ("started", all.front().what);
    EXPECT_TRUE(has(all, "recognized", "play music"));
    EXPECT_EQ("endofstream", all[all.size() - 2].what);
    r->StopContinuousRecognitionAsync().get();  // nothing runs: ready at once
}

TEST_F(LocalSpeech, PushStreamIsRecognizedUntilItCloses) {
    auto stream = sdk::Audio::PushAudioInputStream::Create();
    auto r = sdk::SpeechRecognizer::FromConfig(config, sdk::Audio::AudioConfig::FromStreamInput(stream));
    record(*r, seen);
    r->StartContinuousRecognitionAsync().get();
    auto samples = vyrtest::readWavSamples(wav);
    ASSERT_FALSE(samples.empty());
    for (size_t at = 0; at < samples.size(); at += 320) {
        size_t n = std::min<size_t>(320, samples.size() - at);
        stream->Write(reinterpret_cast<uint8_t*>(samples.data() + at), static_cast<uint32_t>(n * 2));
    }
    stream->Close();
    ASSERT_TRUE(seen->waitFor([](const Seen& s) { return s.what == "stopped"; }, 60000));
    r->StopContinuousRecognitionAsync().get();
    auto all = seen->values();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Seen& s) { return s.what == "recognizing"; }));
    EXPECT_TRUE(has(all, "recognized", "play music"));
    EXPECT_EQ("endofstream", all[all.size() - 2].what);
    EXPECT_THROW(stream->Write(reinterpret_cast<uint8_t*>(samples.data()), 2), sdk::SpeechException);
}

TEST_F(LocalSpeech, OtherLanguageIsCanceledWithAnError) {
    config->SetSpeechRecognitionLanguage("fr-FR");
    auto r = sdk::SpeechRecognizer::FromConfig(config,
                                               sdk::Audio::AudioConfig::FromMicrophoneInput("file:" + wav));
    record(*r, seen);
    r->StartContinuousRecognitionAsync().get();
    ASSERT_TRUE(seen->waitFor([](const Seen& s) { return s.what == "stopped"; }, 60000));
    EXPECT_TRUE(has(seen->values(), "error", "no offline model for language fr-FR"));
}

TEST(SpeechBackend, UnknownBackendAndBadFormatThrow) {
    auto config = sdk::SpeechConfig::FromSubscription("", "local");
    auto stream = sdk::Audio::PushAudioInputStream::Create();
    ::setenv("VYR_SPEECH_BACKEND", "cloud", 1);
    EXPECT_THROW(sdk::SpeechRecognizer::FromConfig(config, sdk::Audio::AudioConfig::FromStreamInput(stream)),
                 sdk::SpeechException);
    ::unsetenv("VYR_SPEECH_BACKEND");
    EXPECT_THROW(
        sdk::Audio::PushAudioInputStream::Create(sdk::Audio::AudioStreamFormat::GetWaveFormatPCM(8000)),
        sdk::SpeechException);
}

TEST(ScriptedSpeech, SessionsFromTheScriptFileAndInjectedFailures) {
    ::setenv("VYR_SPEECH_BACKEND", "scripted", 1);
    vyrtest::TempDir dir;
    std::string script = dir.dir() + "/script.json";
    std::ofstream(script) << R"({"sessions": [[{"event": "recognizing", "text": "play"},
                                              {"event": "recognized", "text": "play music"}],
                                             [{"event": "nomatch", "reason": 2},
                                              {"event": "canceled", "reason": 1, "code": 4, "details": "no net"},
                                              {"event": "stopped"}]]})";
    ::setenv("VYR_SPEECH_SCRIPT", script.c_str(), 1);
    vyrspeech::scripted::reset();
    auto config = sdk::SpeechConfig::FromSubscription("key", "region");
    config->SetSpeechRecognitionLanguage("en-IN");
    auto r =
        sdk::SpeechRecognizer::FromConfig(config, sdk::Audio::AudioConfig::FromMicrophoneInput("hw:1,0"));
    auto seen = std::make_shared<vyrtest::Recorder<Seen>>();
    record(*r, seen);
    r->StartContinuousRecognitionAsync().get();
    ASSERT_TRUE(seen->waitCount(3));
    r->StopContinuousRecognitionAsync().get();
    r->StartContinuousRecognitionAsync().get();
    ASSERT_TRUE(seen->waitCount(8));
    r->StopContinuousRecognitionAsync().get();  // ended by its script already: no second stop event
    std::vector<std::string> whats;
    for (const auto& s : seen->values()) {
        whats.push_back(s.what + ":" + s.text);
    }
    EXPECT_EQ((std::vector<std::string>{"started:", "recognizing:play", "recognized:play music",
                                        "stopped:", "started:", "nomatch:", "error:no net", "stopped:"}),
              whats);
    auto rec = vyrspeech::scripted::record();
    EXPECT_EQ(1, rec.fromConfigCalls);
    EXPECT_EQ(std::vector<std::string>{"hw:1,0"}, rec.deviceNames);
    EXPECT_EQ("en-IN", rec.lastProperties[3001]);
    EXPECT_EQ(std::vector<std::string>{"region"}, rec.regions);

    vyrspeech::scripted::failNext("FromConfig", "quota");
    EXPECT_THROW(
        sdk::SpeechRecognizer::FromConfig(config, sdk::Audio::AudioConfig::FromMicrophoneInput("hw:1,0")),
        sdk::SpeechException);
    vyrspeech::scripted::failNext("StopContinuousRecognitionAsync");
    EXPECT_THROW(r->StopContinuousRecognitionAsync(), sdk::SpeechException);
    ::unsetenv("VYR_SPEECH_SCRIPT");
    ::unsetenv("VYR_SPEECH_BACKEND");
}

}  // namespace
