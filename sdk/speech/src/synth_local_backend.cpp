// Offline synthesis with espeak-ng. Its speaker output plays nothing: the
// caller saves the audio and plays the file itself. The library keeps one
// global state, so calls are serialised.
#include <atomic>
#include <cctype>

#include <espeak-ng/speak_lib.h>

#include "backend.h"

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {
namespace {

std::mutex g_espeakLock;

struct Capture {
    std::vector<int16_t> samples;
    std::atomic<bool>* stop;
};

int onSamples(short* wav, int count, espeak_EVENT* events) {
    Capture* capture = events != nullptr ? static_cast<Capture*>(events->user_data) : nullptr;
    if (capture == nullptr) {
        return 0;
    }
    if (capture->stop->load()) {
        return 1;  // aborts the synthesis
    }
    if (wav != nullptr && count > 0) {
        capture->samples.insert(capture->samples.end(), wav, wav + count);
    }
    return 0;
}

// "en-US-AvaMultilingualNeural" speaks with espeak-ng's "en-us".
std::string espeakVoice(const std::string& voiceName) {
    size_t first = voiceName.find('-');
    size_t second = first == std::string::npos ? first : voiceName.find('-', first + 1);
    std::string lang = second == std::string::npos ? std::string("en-us") : voiceName.substr(0, second);
    for (char& c : lang) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lang;
}

class LocalSynthesis : public SynthesisBackend {
public:
    explicit LocalSynthesis(std::shared_ptr<SpeechConfig> config) : m_config(std::move(config)) {}

    std::future<std::shared_ptr<SpeechSynthesisResult>> speak(const std::string& text) override {
        std::promise<std::shared_ptr<SpeechSynthesisResult>> done;
        std::lock_guard<std::mutex> lk(g_espeakLock);
        static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate <= 0) {
            done.set_value(std::make_shared<SpeechSynthesisResult>(
                ResultReason::Canceled, std::vector<int16_t>(), 16000, CancellationReason::Error,
                CancellationErrorCode::RuntimeError, "espeak-ng cannot start"));
            return done.get_future();
        }
        espeak_SetSynthCallback(onSamples);
        std::string voice =
            espeakVoice(m_config->GetProperty(PropertyId::SpeechServiceConnection_SynthVoice));
        if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
            espeak_SetVoiceByName("en");
        }
        m_stop = false;
        Capture capture{{}, &m_stop};
        espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                        nullptr, &capture);
        if (err == EE_OK) {
            espeak_Synchronize();
        }
        if (m_stop.load()) {
            done.set_value(std::make_shared<SpeechSynthesisResult>(
                ResultReason::Canceled, std::vector<int16_t>(), rate, CancellationReason::CancelledByUser));
        } else if (err != EE_OK) {
            done.set_value(std::make_shared<SpeechSynthesisResult>(
                ResultReason::Canceled, std::vector<int16_t>(), rate, CancellationReason::Error,
                CancellationErrorCode::RuntimeError, "espeak-ng failed"));
        } else {
            done.set_value(std::make_shared<SpeechSynthesisResult>(ResultReason::SynthesizingAudioCompleted,
                                                                   std::move(capture.samples), rate));
        }
        return done.get_future();
    }

    void stop() override { m_stop = true; }

private:
    std::shared_ptr<SpeechConfig> m_config;
    std::atomic<bool> m_stop{false};
};

}  // namespace

std::unique_ptr<SynthesisBackend> makeLocalSynthesis(std::shared_ptr<SpeechConfig> config) {
    return std::make_unique<LocalSynthesis>(std::move(config));
}

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
