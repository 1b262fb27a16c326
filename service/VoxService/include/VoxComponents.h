#pragma once
// The components the voice service drives: speech recognizer, chat client,
// speech synthesizer with its book reader, and the voice-remote input. The
// synthesizer here keeps the service's methods well-defined (its state and
// answers) until its cloud-backed implementation lands.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/json.h>

#include "ChatGPT.h"
#include "SpeechRecognizer.h"
#include "VoxListeners.h"
#include "bleAudioService.h"

namespace quorin {
namespace service {

class SpeechSynthesizer {
public:
    static std::shared_ptr<SpeechSynthesizer> Instance();
    void init(const std::shared_ptr<SynthesizerListener>& listener);

    std::vector<std::string> readTargetPage(int pageSize, int targetPage, std::string& content,
                                            std::string& textUri, int* totalPages);
    void startSynthesize(const std::string& text, int curEntryRow, int curEntryPage, int bookId);
    void audioResume();
    void audioPause();
    void audioStop();
    void SetDataSource(const std::string& textUri, const std::string& imageUri, const std::string& voiceName,
                       int targetPage, int targetRow, int targetBookId, const std::string& bookName);
    void sendResumeEvent();
    void sendPauseEvent();
    void playPreviousPage();
    void playNextPage();
    bool getBookInfo(std::string& bookName, std::string& imageUri, std::string& voiceName, int* targetPage,
                     int* targetRow, int* bookId);
    void skipCurPlaying();
    void setSyzVoiceName(const std::string& name);
    int getReadBookState();

private:
    void raise(SynthesizeEvent evt);

    std::mutex m_mutex;
    std::shared_ptr<SynthesizerListener> m_listener;
    int m_state = 0;  // 0 stopped, 1 paused, 2 resumed, 3 playing
    int m_readBookState = 0;
    std::string m_textUri, m_imageUri, m_voiceName, m_bookName;
    int m_targetPage = 0, m_targetRow = 0, m_targetBookId = 0;
};

// Names of the synthesis events, entry n naming event n.
extern const std::string SyzEventStrings[16];

}  // namespace service
}  // namespace quorin
