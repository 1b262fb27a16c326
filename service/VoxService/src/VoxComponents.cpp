#include "VoxComponents.h"

#include "QuorinClient.h"
#include "QuorinLogger.h"
#include "VoxLog.h"

namespace quorin {
namespace service {

namespace lg = quorin::utils::logger;

const std::string SyzEventStrings[16] = {
    "SyzBookDownloadSuccessEvt",   "SyzSynthesizeCompletedEvt",  "SyzSynthesizeFailEvt",
    "SyzAudioStateResumeEvt",      "SyzAudioStatePauseEvt",      "SyzBookEndOfFileEvt",
    "SyzAudioStatePreparedEvt",    "SyzAudioStatePlayingEvt",    "SyzAudioStatePlaybackCompletedEvt",
    "SyzPlaybackErrorEvt",         "SyzBookPreviousPageEvt",     "SyzBookNextPageEvt",
    "SyzUiSetAudioStateResumeEvt", "SyzUiSetAudioStatePauseEvt", "SyzAudioStartPlayingEvt",
    "SyzbookReportCurPosion",
};

// ---- synthesizer and book reader -------------------------------------------

std::shared_ptr<SpeechSynthesizer> SpeechSynthesizer::Instance() {
    static std::shared_ptr<SpeechSynthesizer> instance = std::make_shared<SpeechSynthesizer>();
    return instance;
}

void SpeechSynthesizer::init(const std::shared_ptr<SynthesizerListener>& listener) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_listener = listener;
}

void SpeechSynthesizer::raise(SynthesizeEvent evt) {
    std::shared_ptr<SynthesizerListener> listener;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        listener = m_listener;
    }
    if (listener) {
        Json::Value data;
        data["type"] = SyzEventStrings[evt];
        listener->onSynthesizeEvent(evt, data);
    }
}

std::vector<std::string> SpeechSynthesizer::readTargetPage(int /*pageSize*/, int /*targetPage*/,
                                                           std::string& content, std::string& textUri,
                                                           int* totalPages) {
    // No book is downloaded yet: an empty page of an empty book.
    std::lock_guard<std::mutex> lk(m_mutex);
    content.clear();
    textUri = m_textUri;
    if (totalPages != nullptr) {
        *totalPages = 0;
    }
    return {};
}

void SpeechSynthesizer::startSynthesize(const std::string& text, int curEntryRow, int curEntryPage,
                                        int bookId) {
    if (text.empty()) {
        bool paused;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            paused = m_state == 1;
        }
        if (!paused) {
            raise(E_AUDIO_STATE_PLAYBACK_COMPLETED);
        }
        return;
    }
    lg::getConsoleLogger().log(lg::kLevelError, lg::LogEntry("SpeechSynthesizer", "startSynthesize")
                                                    .d("length", text.size())
                                                    .d("curEntryRow", curEntryRow)
                                                    .d("curEntryPage", curEntryPage)
                                                    .d("bookId", bookId)
                                                    .m("no speech backend"));
    raise(E_SYNTHESIZE_FAIL);
}

void SpeechSynthesizer::audioResume() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_state = 2;
        m_readBookState = 3;
    }
    raise(E_UI_SET_AUDIO_STATE_RESUME);
}

void SpeechSynthesizer::audioPause() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_state = 1;
        m_readBookState = 1;
    }
    raise(E_UI_SET_AUDIO_STATE_PAUSE);
}

void SpeechSynthesizer::audioStop() {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_state != 0) {
        m_textUri.clear();
        m_voiceName.clear();
        m_bookName.clear();
    }
    m_state = 0;
    m_readBookState = 0;
}

void SpeechSynthesizer::SetDataSource(const std::string& textUri, const std::string& imageUri,
                                      const std::string& voiceName, int targetPage, int targetRow,
                                      int targetBookId, const std::string& bookName) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_textUri = textUri;
    m_imageUri = imageUri;
    m_voiceName = voiceName;
    m_targetPage = targetPage;
    m_targetRow = targetRow;
    m_targetBookId = targetBookId;
    m_bookName = bookName;
    m_readBookState = 3;
}

void SpeechSynthesizer::sendResumeEvent() {
    raise(E_AUDIO_STATE_RESUME);
}
void SpeechSynthesizer::sendPauseEvent() {
    raise(E_AUDIO_STATE_PAUSE);
}
void SpeechSynthesizer::playPreviousPage() {
    raise(E_BOOK_PREVIOUS_PAGE);
}
void SpeechSynthesizer::playNextPage() {
    raise(E_BOOK_NEXT_PAGE);
}

bool SpeechSynthesizer::getBookInfo(std::string& bookName, std::string& imageUri, std::string& voiceName,
                                    int* targetPage, int* targetRow, int* bookId) {
    std::lock_guard<std::mutex> lk(m_mutex);
    bookName = m_bookName;
    imageUri = m_imageUri;
    voiceName = m_voiceName;
    if (targetPage) *targetPage = m_targetPage;
    if (targetRow) *targetRow = m_targetRow;
    if (bookId) *bookId = m_targetBookId;
    return true;
}

void SpeechSynthesizer::skipCurPlaying() {}

void SpeechSynthesizer::setSyzVoiceName(const std::string& name) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_voiceName = name;
}

int SpeechSynthesizer::getReadBookState() {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_readBookState;
}

}  // namespace service
}  // namespace quorin
