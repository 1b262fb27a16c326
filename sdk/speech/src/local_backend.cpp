// Offline recognition: pocketsphinx with its en-us model, fed by a push
// stream or a "file:<wav>" device. A grammar (JSGF file named by
// VYR_SPEECH_GRAMMAR) makes short commands reliable; without one the
// model's language model is used.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <strings.h>

#include <pocketsphinx.h>

#include "backend.h"

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {
namespace {

constexpr size_t kChunkSamples = 1600;  // 100 ms at 16 kHz
constexpr int kSamplesPerMs = 16;

std::string setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? v : fallback;
}

// Reads the PCM samples of a 16 kHz, 16-bit mono WAV file.
bool readWav(const std::string& path, std::vector<int16_t>& samples, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    bool formatOk = false;
    for (;;) {
        char head[8];
        if (!in.read(head, 8)) {
            error = path + " has no data chunk";
            return false;
        }
        uint32_t size = static_cast<uint8_t>(head[4]) | static_cast<uint8_t>(head[5]) << 8 |
                        static_cast<uint8_t>(head[6]) << 16 |
                        static_cast<uint32_t>(static_cast<uint8_t>(head[7])) << 24;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::vector<char> fmt(size);
            if (size < 16 || !in.read(fmt.data(), size)) {
                error = path + ": bad format chunk";
                return false;
            }
            auto u16 = [&](int at) {
                return static_cast<uint8_t>(fmt[at]) | static_cast<uint8_t>(fmt[at + 1]) << 8;
            };
            uint32_t rate = u16(4) | static_cast<uint32_t>(u16(6)) << 16;
            formatOk = u16(0) == 1 && u16(2) == 1 && rate == 16000 && u16(14) == 16;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!formatOk) {
                error = path + ": not PCM 16000 Hz 16 bits mono";
                return false;
            }
            samples.resize(size / 2);
            in.read(reinterpret_cast<char*>(samples.data()),
                    static_cast<std::streamsize>(samples.size() * 2));
            samples.resize(static_cast<size_t>(in.gcount()) / 2);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

class LocalBackend : public RecognitionBackend {
public:
    LocalBackend(SpeechRecognizer& owner, std::shared_ptr<SpeechConfig> config,
                 std::shared_ptr<Audio::AudioConfig> audio)
        : m_owner(owner), m_config(std::move(config)), m_audio(std::move(audio)) {}

    ~LocalBackend() override {
        requestStop();
        if (m_session.joinable()) {
            if (m_session.get_id() == std::this_thread::get_id()) {
                m_session.detach();
            } else {
                m_session.join();
            }
        }
    }

    std::future<void> start() override {
        std::lock_guard<std::mutex> lk(m_lock);
        auto started = std::make_shared<std::promise<void>>();
        auto future = started->get_future();
        if (m_running) {
            started->set_value();
            return future;
        }
        if (m_session.joinable()) {
            m_session.join();  // a session that ended by itself
        }
        m_running = true;
        m_stopRequested = false;
        m_session = std::thread(&LocalBackend::session, this, started);
        return future;
    }

    std::future<void> stop() override {
        std::future<void> future;
        {
            std::lock_guard<std::mutex> lk(m_lock);
            std::promise<void> p;
            future = p.get_future();
            if (!m_running) {
                p.set_value();
                return future;
            }
            m_stopWaiters.push_back(std::move(p));
        }
        requestStop();
        return future;
    }

private:
    void requestStop() {
        m_stopRequested = true;
        if (m_audio && m_audio->stream()) {
            auto& st = m_audio->stream()->state();
            std::lock_guard<std::mutex> lk(st->lock);
            st->cond.notify_all();
        }
    }

    // Up to `max` samples: false at the end of the audio or on a stop.
    bool readSamples(std::vector<int16_t>& out, size_t max) {
        out.clear();
        if (m_fileRead) {
            if (m_stopRequested || m_filePos >= m_file.size()) {
                return false;
            }
            size_t n = std::min(max, m_file.size() - m_filePos);
            out.assign(m_file.begin() + static_cast<long>(m_filePos),
                       m_file.begin() + static_cast<long>(m_filePos + n));
            m_filePos += n;
            return true;
        }
        auto& st = m_audio->stream()->state();
        std::unique_lock<std::mutex> lk(st->lock);
        st->cond.wait(lk, [&] { return m_stopRequested || st->closed || st->data.size() >= 2; });
        if (m_stopRequested || st->data.size() < 2) {
            return false;
        }
        size_t n = std::min(max, st->data.size() / 2);
        out.resize(n);
        for (size_t i = 0; i < n; ++i) {
            uint8_t lo = st->data.front();
            st->data.pop_front();
            uint8_t hi = st->data.front();
            st->data.pop_front();
            out[i] = static_cast<int16_t>(lo | hi << 8);
        }
        return true;
    }

    void cancel(CancellationReason reason, CancellationErrorCode code, const std::string& details) {
        SpeechRecognitionCanceledEventArgs c;
        c.SessionId = "local";
        c.Result = std::make_shared<SpeechRecognitionResult>(ResultReason::Canceled, "");
        c.Reason = reason;
        c.ErrorCode = code;
        c.ErrorDetails = details;
        m_owner.Canceled.Signal(c);
    }

    void recognized(ResultReason reason, const std::string& text) {
        SpeechRecognitionEventArgs a;
        a.SessionId = "local";
        a.Result = std::make_shared<SpeechRecognitionResult>(reason, text);
        if (reason == ResultReason::RecognizingSpeech) {
            m_owner.Recognizing.Signal(a);
        } else {
            m_owner.Recognized.Signal(a);
        }
    }

    // Ends the utterance; raises its result when speech was heard.
    void finishUtterance(ps_decoder_t* ps, bool heardSpeech) {
        ps_end_utt(ps);
        if (heardSpeech) {
            int32 score = 0;
            const char* hyp = ps_get_hyp(ps, &score);
            if (hyp != nullptr && *hyp != '\0') {
                recognized(ResultReason::RecognizedSpeech, hyp);
            } else {
                recognized(ResultReason::NoMatch, "");
            }
        }
    }

    void decode() {
        std::string language = m_config->GetSpeechRecognitionLanguage();
        if (!language.empty() && strcasecmp(language.c_str(), "en-US") != 0) {
            cancel(CancellationReason::Error, CancellationErrorCode::BadRequest,
                   "no offline model for language " + language);
            return;
        }
        const std::string& device = m_audio->deviceName();
        if (!m_audio->stream()) {
            if (device.compare(0, 5, "file:") != 0) {
                cancel(CancellationReason::Error, CancellationErrorCode::RuntimeError,
                       "cannot open capture device " + device);
                return;
            }
            std::string error;
            if (!readWav(device.substr(5), m_file, error)) {
                cancel(CancellationReason::Error, CancellationErrorCode::RuntimeError, error);
                return;
            }
            m_fileRead = true;
            m_filePos = 0;
        }
        std::string model = setting("VYR_SPEECH_MODEL_DIR", "/usr/share/pocketsphinx/model/en-us");
        std::string grammar = setting("VYR_SPEECH_GRAMMAR", "");
        std::string hmm = model + "/en-us";
        std::string dict = model + "/cmudict-en-us.dict";
        std::string lm = model + "/en-us.lm.bin";
        cmd_ln_t* config =
            grammar.empty()
                ? cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-lm",
                              lm.c_str(), "-logfn", "/dev/null", nullptr)
                : cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-jsgf",
                              grammar.c_str(), "-logfn", "/dev/null", nullptr);
        ps_decoder_t* ps = config != nullptr ? ps_init(config) : nullptr;
        if (ps == nullptr) {
            if (config != nullptr) {
                cmd_ln_free_r(config);
            }
            cancel(CancellationReason::Error, CancellationErrorCode::RuntimeError,
                   "cannot load the offline model from " + model);
            return;
        }
        long silenceMs =
            std::atol(m_config->GetProperty(PropertyId::Speech_SegmentationSilenceTimeoutMs).c_str());
        if (silenceMs <= 0) {
            silenceMs = 500;
        }
        size_t silenceSamples = static_cast<size_t>(silenceMs) * kSamplesPerMs;

        ps_start_utt(ps);
        bool heard = false;
        size_t quiet = 0;
        std::string partial;
        std::vector<int16_t> chunk;
        bool more = true;
        while ((more = readSamples(chunk, kChunkSamples))) {
            ps_process_raw(ps, chunk.data(), chunk.size(), FALSE, FALSE);
            if (ps_get_in_speech(ps)) {
                heard = true;
                quiet = 0;
            } else if (heard) {
                quiet += chunk.size();
            }
            int32 score = 0;
            const char* hyp = ps_get_hyp(ps, &score);
            if (hyp != nullptr && *hyp != '\0' && partial != hyp) {
                partial = hyp;
                recognized(ResultReason::RecognizingSpeech, partial);
            }
            if (heard && quiet >= silenceSamples) {
                finishUtterance(ps, true);
                ps_start_utt(ps);
                heard = false;
                quiet = 0;
                partial.clear();
            }
        }
        finishUtterance(ps, heard || !partial.empty());
        ps_free(ps);
        cmd_ln_free_r(config);
        if (!m_stopRequested) {
            cancel(CancellationReason::EndOfStream, CancellationErrorCode::NoError, "");
        }
    }

    // The end of the audio ends the session as a stop does.
    void session(std::shared_ptr<std::promise<void>> started) {
        m_owner.SessionStarted.Signal(SessionEventArgs{"local"});
        started->set_value();
        decode();
        m_owner.SessionStopped.Signal(SessionEventArgs{"local"});
        std::vector<std::promise<void>> waiters;
        {
            std::lock_guard<std::mutex> lk(m_lock);
            m_running = false;
            waiters.swap(m_stopWaiters);
        }
        for (auto& w : waiters) {
            w.set_value();
        }
    }

    SpeechRecognizer& m_owner;
    std::shared_ptr<SpeechConfig> m_config;
    std::shared_ptr<Audio::AudioConfig> m_audio;
    std::mutex m_lock;
    bool m_running = false;
    std::atomic<bool> m_stopRequested{false};
    std::vector<std::promise<void>> m_stopWaiters;
    std::thread m_session;
    std::vector<int16_t> m_file;
    bool m_fileRead = false;
    size_t m_filePos = 0;
};

}  // namespace

std::unique_ptr<RecognitionBackend> makeLocalBackend(SpeechRecognizer& owner,
                                                     std::shared_ptr<SpeechConfig> config,
                                                     std::shared_ptr<Audio::AudioConfig> audio) {
    return std::make_unique<LocalBackend>(owner, std::move(config), std::move(audio));
}

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
