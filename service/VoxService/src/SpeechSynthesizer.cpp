#include "SpeechSynthesizer.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "AudioPlayer.h"
#include "PlayerTimer.h"
#include "VoxLog.h"
#include "VoxService.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace sdk = Microsoft::CognitiveServices::Speech;

const std::string SyzEventStrings[16] = {
    "SyzBookDownloadSuccessEvt",   "SyzSynthesizeCompletedEvt",  "SyzSynthesizeFailEvt",
    "SyzAudioStateResumeEvt",      "SyzAudioStatePauseEvt",      "SyzBookEndOfFileEvt",
    "SyzAudioStatePreparedEvt",    "SyzAudioStatePlayingEvt",    "SyzAudioStatePlaybackCompletedEvt",
    "SyzPlaybackErrorEvt",         "SyzBookPreviousPageEvt",     "SyzBookNextPageEvt",
    "SyzUiSetAudioStateResumeEvt", "SyzUiSetAudioStatePauseEvt", "SyzAudioStartPlayingEvt",
    "SyzbookReportCurPosion",
};

namespace {
const char* const kDefaultVoice = "en-US-AvaMultilingualNeural";
const char* const kWavFile = "/data/tmp.wav";
constexpr int kSpeakAttempts = 5;
constexpr int kWatchdogSeconds = 30;
}  // namespace

std::atomic<int> SpeechSynthesizer::m_synthesizeTimeCount{0};

SpeechSynthesizer* SpeechSynthesizer::Instance() {
    static SpeechSynthesizer instance;
    return &instance;
}

SpeechSynthesizer::SpeechSynthesizer() {
    m_ssmlTemplate =
        "<speak version='1.0' xmlns='http://www.w3.org/2001/10/synthesis' xml:lang='%s'>\n"
        "<voice name='%s'>\n"
        "textContent\n"
        "</voice>\n"
        "</speak>";
}

// The worker must not outlive the singleton.
SpeechSynthesizer::~SpeechSynthesizer() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_exitRequested = true;
    }
    m_cond.notify_all();
    if (m_synthesizeThread.joinable()) {
        m_synthesizeThread.join();
    }
}

bool SpeechSynthesizer::init(const std::shared_ptr<SynthesizerListener>& listener) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_listener = listener;
    }
    initSpeechConfig();
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!m_synthesizeThread.joinable()) {
            m_synthesizeThread = std::thread(&SpeechSynthesizer::SynthesizeThread, this);
        }
    }
    playerTimer::Timer::instance()->init();
    return true;
}

bool SpeechSynthesizer::initSpeechConfig() {
    std::lock_guard<std::mutex> lk(m_mutex);
    try {
        return initSpeechConfigLocked();
    } catch (const std::exception& e) {
        VOX_ERROR("speech configuration failed: %s\n", e.what());
        return false;
    }
}

bool SpeechSynthesizer::initSpeechConfigLocked() {
    if (m_isInited) {
        VOX_DEBUG("the function has been inited\n");
        return true;
    }
    std::string key, region;
    VoxService::Instance()->getSpeechApiKey(key, region);
    VOX_DEBUG("speech region:%s\n", region.c_str());
    m_speechConfig = sdk::SpeechConfig::FromSubscription(key, region);
    m_isInited = true;
    return true;
}

void SpeechSynthesizer::buildSynthesizerLocked(const std::string& voiceName) {
    m_speechConfig->SetProperty(sdk::PropertyId::SpeechServiceConnection_SynthVoice, voiceName);
    m_speechConfig->SetSpeechSynthesisOutputFormat(
        sdk::SpeechSynthesisOutputFormat::Audio16Khz32KBitRateMonoMp3);
    m_synthesizer.reset();
    m_synthesizer = sdk::SpeechSynthesizer::FromConfig(m_speechConfig,
                                                       sdk::Audio::AudioConfig::FromDefaultSpeakerOutput());
}

void SpeechSynthesizer::setSyzVoiceName(std::string name) {
    VOX_DEBUG("set voiceName:%s\n", name.c_str());
    std::lock_guard<std::mutex> lk(m_mutex);
    m_voiceName = name;
    if (!m_speechConfig) {
        VOX_ERROR("m_speechConfig is not inited error!\n");
        return;
    }
    try {
        buildSynthesizerLocked(name);
    } catch (const std::exception& e) {
        // The worker builds one when it finds none.
        VOX_ERROR("cannot build the synthesizer: %s\n", e.what());
    }
}

void SpeechSynthesizer::reconfigureSynthesizer() {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_synthesizer.reset();
    if (!m_speechConfig) {
        throw sdk::SpeechException("no speech configuration");
    }
    m_synthesizer = sdk::SpeechSynthesizer::FromConfig(m_speechConfig,
                                                       sdk::Audio::AudioConfig::FromDefaultSpeakerOutput());
}

bool SpeechSynthesizer::startSynthesize(std::string text, int curEntryRow, int curEntryPage, int bookId) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        try {
            if (!m_isInited && !initSpeechConfigLocked()) {
                return false;
            }
        } catch (const std::exception& e) {
            VOX_ERROR("speech configuration failed: %s\n", e.what());
            return false;
        }
        if (m_isPending) {
            return false;  // busy: the running request keeps its text
        }
        m_text = std::move(text);
        m_curEntryRow = curEntryRow;
        m_curEntryPage = curEntryPage;
        m_bookId = bookId;
        m_isPending = true;
    }
    m_cond.notify_all();
    return true;
}

bool SpeechSynthesizer::stopSynthesize() {
    std::lock_guard<std::mutex> lk(m_mutex);
    bool pending = m_isPending;
    m_isPending = false;
    return pending;
}

void SpeechSynthesizer::stopSynthesizeSpeech() {
    std::shared_ptr<sdk::SpeechSynthesizer> synthesizer;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        synthesizer = m_synthesizer;
    }
    if (!synthesizer) {
        return;
    }
    try {
        synthesizer->StopSpeakingAsync().get();
    } catch (const std::exception& e) {
        VOX_ERROR("stop speaking failed: %s\n", e.what());
    }
}

void SpeechSynthesizer::SynthesizeThread() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(m_mutex);
            m_cond.wait(lk, [this] { return m_isPending || m_exitRequested; });
            if (m_exitRequested) {
                return;
            }
        }
        SynthesizeOnce();
        std::lock_guard<std::mutex> lk(m_mutex);
        m_isPending = false;
    }
}

// A stop de-initialises the timer: every synthesis starts it again.
void SpeechSynthesizer::armWatchdog() {
    playerTimer::Timer* timer = playerTimer::Timer::instance();
    timer->init();
    timer->start(&SpeechSynthesizer::OnNotifySynthesizeTimer, 1);
}

void SpeechSynthesizer::stopWatchdog() {
    if (m_watchdogRunning.exchange(false)) {
        playerTimer::Timer::instance()->stop();
        m_synthesizeTimeCount = 0;
    }
}

bool SpeechSynthesizer::SynthesizeOnce() {
    for (int tries = 1;; ++tries) {
        try {
            std::shared_ptr<sdk::SpeechSynthesizer> synthesizer;
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                if (!m_synthesizer) {
                    initSpeechConfigLocked();
                    buildSynthesizerLocked(m_voiceName.empty() ? kDefaultVoice : m_voiceName);
                }
                synthesizer = m_synthesizer;
            }
            SynthesizeSpeech(synthesizer);
            std::lock_guard<std::mutex> lk(m_mutex);
            m_voicePending = false;
            return true;
        } catch (const std::exception& e) {
            std::printf("Exception caught: %s\n", e.what());
            std::fflush(stdout);
            vyrhost::sleepMs(1000);
            stopWatchdog();
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                m_speechConfig.reset();
                m_synthesizer.reset();
                m_isInited = false;
                m_voicePending = true;
            }
            if (tries >= 2) {
                std::printf("Failed to synthesize speech after %d attempts.\n", 2);
                std::fflush(stdout);
                return false;
            }
        }
    }
}

void SpeechSynthesizer::SynthesizeSpeech(std::shared_ptr<sdk::SpeechSynthesizer> synthesizer) {
    std::string text;
    Json::Value position(Json::objectValue);
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        text = m_text;
        position["curEntryRow"] = m_curEntryRow;
        position["curEntryPage"] = m_curEntryPage;
        position["bookId"] = m_bookId;
    }
    if (text.empty()) {
        VOX_ERROR("m_text is empty, return!\n");
        if (m_state != 1) {
            raise(E_AUDIO_STATE_PLAYBACK_COMPLETED);
        }
        return;
    }
    const std::string wav = vyrhost::rootPath(kWavFile);
    for (int attempt = 1; attempt <= kSpeakAttempts; ++attempt) {
        if (!m_watchdogRunning.exchange(true)) {
            armWatchdog();
        }
        std::shared_ptr<sdk::SpeechSynthesisResult> result = synthesizer->SpeakTextAsync(text).get();
        stopWatchdog();
        if (result->Reason == sdk::ResultReason::SynthesizingAudioCompleted) {
            if (m_state != 1) {
                raise(E_SYNTHESIZE_COMPLETED);
            }
            std::printf("Speech synthesized to speaker for text [%s]\n", text.c_str());
            std::fflush(stdout);
            sdk::AudioDataStream::FromResult(result)->SaveToWavFileAsync(wav).get();
            if (m_skipPlay.exchange(false)) {
                return;  // a new data source is being set
            }
            struct stat st;
            if (::stat(wav.c_str(), &st) == 0 && st.st_size > 0) {
                AudioPlayer* player = AudioPlayer::Instance();
                player->audioPlay(wav.c_str());
                if (player->requestedState() == GST_STATE_PLAYING) {
                    m_state = 3;
                }
                // State first: a listener that asks on the report sees it.
                m_readBookState = 3;
                raise(E_BOOK_REPORT_CUR_POSION, position);
                return;
            }
            VOX_ERROR("%s is not exists or size is 0, return!\n", wav.c_str());
            raise(E_SYNTHESIZE_FAIL);
            return;
        }
        if (result->Reason == sdk::ResultReason::Canceled) {
            auto details = sdk::SpeechSynthesisCancellationDetails::FromResult(result);
            std::printf("CANCELED: Reason=%d\n", static_cast<int>(details->Reason));
            if (attempt < kSpeakAttempts && details->Reason == sdk::CancellationReason::Error) {
                std::printf("Retrying... Attempt %d of %d\n", attempt, kSpeakAttempts);
                std::fflush(stdout);
                vyrhost::sleepMs(1000);
                reconfigureSynthesizer();
                std::lock_guard<std::mutex> lk(m_mutex);
                synthesizer = m_synthesizer;
            } else if (attempt == kSpeakAttempts) {
                raise(E_SYNTHESIZE_FAIL);
                std::printf("CANCELED: ErrorCode=%d\n", static_cast<int>(details->ErrorCode));
                std::printf("CANCELED: ErrorDetails=[%s]\n", details->ErrorDetails.c_str());
                std::printf("CANCELED: Did you update the subscription info?\n");
                m_readBookState = 0;
            }
        } else {
            std::printf("Reason=%d\n", static_cast<int>(result->Reason));
        }
        std::fflush(stdout);
    }
}

void SpeechSynthesizer::OnNotifySynthesizeTimer() {
    if (!Instance()->m_watchdogRunning) {
        return;  // a tick that raced the end of the synthesis
    }
    if (++m_synthesizeTimeCount >= kWatchdogSeconds) {
        VOX_DEBUG("Block for more than 30 seconds, stop synthesis !!\n");
        SpeechSynthesizer* self = Instance();
        self->stopSynthesizeSpeech();
        self->raise(E_SYNTHESIZE_FAIL);
    }
}

bool SpeechSynthesizer::audioPause() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_state = 1;
        m_readBookState = 1;
    }
    // Not under m_mutex: the player waits for a preroll, and requests, voices
    // and book information must not wait with it.
    AudioPlayer::Instance()->audioPause();
    raise(E_UI_SET_AUDIO_STATE_PAUSE);
    return true;
}

bool SpeechSynthesizer::audioResume() {
    m_state = 2;
    m_readBookState = 3;
    AudioPlayer::Instance()->audioResume();
    raise(E_UI_SET_AUDIO_STATE_RESUME);
    return true;
}

bool SpeechSynthesizer::sendPauseEvent() {
    raise(E_AUDIO_STATE_PAUSE);
    return true;
}

bool SpeechSynthesizer::sendResumeEvent() {
    raise(E_AUDIO_STATE_RESUME);
    return true;
}

bool SpeechSynthesizer::audioStop() {
    m_readBookState = 0;
    if (m_state == 0) {
        VOX_ERROR("The state is stopped!! return\n");
        return false;
    }
    {
        std::lock_guard<std::mutex> lk(m_readerMutex);
        m_textUri.clear();
        m_bookFile.close();
        m_totalPagesKnown = false;
        m_totalPages = 0;
        m_bookName.clear();
    }
    m_state = 0;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_voiceName.clear();
        m_voicePending = false;
    }
    stopSynthesize();
    playerTimer::Timer::instance()->deinit();
    if (m_watchdogRunning) {
        armWatchdog();  // the synthesis in flight stays watched
    }
    AudioPlayer::Instance()->audioStop();
    ::unlink(VYR_PATH("/data/book.txt"));
    ::unlink(VYR_PATH(kWavFile));
    return true;
}

void SpeechSynthesizer::sendSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data) {
    std::shared_ptr<SynthesizerListener> listener;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        listener = m_listener;
    }
    if (listener) {
        listener->onSynthesizeEvent(evt, data);
    }
}

void SpeechSynthesizer::raise(SynthesizeEvent evt, Json::Value data) {
    data["type"] = SyzEventStrings[evt];
    sendSynthesizeEvent(evt, data);
}

// ---- SSML --------------------------------------------------------------------

std::string SpeechSynthesizer::extractLanguageCode(const std::string& voiceName) {
    size_t first = voiceName.find('-');
    size_t second = first == std::string::npos ? std::string::npos : voiceName.find('-', first + 1);
    if (second == std::string::npos) {
        return "en-US";
    }
    return voiceName.substr(0, second);
}

void SpeechSynthesizer::updateSSML(std::string voiceName) {
    if (voiceName.empty()) {
        voiceName = kDefaultVoice;
    }
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), m_ssmlTemplate.c_str(), extractLanguageCode(voiceName).c_str(),
                  voiceName.c_str());
    std::lock_guard<std::mutex> lk(m_mutex);
    m_ssml = buffer;
}

void SpeechSynthesizer::replaceSSMLTextContent(std::string& out) {
    std::lock_guard<std::mutex> lk(m_mutex);
    out = m_ssml;
    static const std::string placeholder = "textContent";
    size_t at = out.find(placeholder);
    if (at != std::string::npos) {
        // The placeholder and the line feed after it.
        out.replace(at, std::min(placeholder.size() + 1, out.size() - at), m_text);
    }
}

void SpeechSynthesizer::switchInterfaceCall() {
    VOX_DEBUG("m_switchInterfaceCall is:%d (0:textasync, 1:ssmlasync)\n", m_switchInterfaceCall);
    m_switchInterfaceCall = m_switchInterfaceCall == 0 ? 1 : 0;
}

}  // namespace service
}  // namespace quorin
