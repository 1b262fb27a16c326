#pragma once
// Speaks book entries and answers through the cloud speech SDK: a worker
// synthesizes one request at a time into "/data/tmp.wav" and plays it; a
// 30-second watchdog on the synthesis timer cuts off a hung synthesis. The
// book reader (download, paging, navigation) shares its state and events.
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "SpeechSdk.h"
#include "VoxListeners.h"

namespace quorin {
namespace service {

// Names of the synthesis events, entry n naming event n.
extern const std::string SyzEventStrings[16];

class SpeechSynthesizer {
public:
    static SpeechSynthesizer* Instance();
    ~SpeechSynthesizer();

    bool init(const std::shared_ptr<SynthesizerListener>& listener);
    bool initSpeechConfig();
    void setSyzVoiceName(std::string name);
    void reconfigureSynthesizer();
    bool startSynthesize(std::string text, int curEntryRow, int curEntryPage, int bookId);
    bool stopSynthesize();
    void stopSynthesizeSpeech();

    bool audioPause();
    bool audioResume();
    bool audioStop();
    bool sendPauseEvent();
    bool sendResumeEvent();
    void sendSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data);

    // The watchdog's tick, called by the synthesis timer every second while armed.
    static void OnNotifySynthesizeTimer();

    // SSML preparation; the worker speaks plain text.
    void updateSSML(std::string voiceName);
    void replaceSSMLTextContent(std::string& out);
    std::string extractLanguageCode(const std::string& voiceName);
    void switchInterfaceCall();
    int interfaceCall() const { return m_switchInterfaceCall; }

    // Book reader.
    void SetDataSource(std::string textUri, std::string imageUri, std::string voiceName, int targetPage,
                       int targetRow, int bookId, std::string bookName);
    // Bounds of a page request: larger sizes or numbers are refused before any reading.
    static constexpr int kMaxPageLines = 4096;
    static constexpr int kMaxPageNumber = 1 << 20;
    int getTotalPages(int pageSize);
    std::vector<std::string> readTargetPage(int pageSize, int targetPage, std::string& content,
                                            std::string& textUri, int* totalPages);
    bool getBookInfo(std::string& bookName, std::string& imageUri, std::string& voiceName, int* targetPage,
                     int* targetRow, int* bookId);
    int getReadBookState();
    bool skipCurPlaying();
    bool playPreviousPage();
    bool playNextPage();
    int getTotalPages(const std::string& path, unsigned int pageSize);
    std::vector<char> readTargetPage(const std::string& path, unsigned int pageSize, unsigned int targetPage);

    static std::atomic<int> m_synthesizeTimeCount;

private:
    SpeechSynthesizer();
    void SynthesizeThread();
    bool SynthesizeOnce();
    void SynthesizeSpeech(
        std::shared_ptr<Microsoft::CognitiveServices::Speech::SpeechSynthesizer> synthesizer);
    bool initSpeechConfigLocked();
    void buildSynthesizerLocked(const std::string& voiceName);
    void raise(SynthesizeEvent evt, Json::Value data = Json::Value(Json::objectValue));
    void armWatchdog();
    void stopWatchdog();
    bool CheckImageCompleted(const std::string& url);
    bool loadHttpImage(const std::string& url, const std::string& path);
    std::atomic<bool> m_bookTooLarge{false};  // of the last download attempt
    bool openBookLocked();

    std::shared_ptr<SynthesizerListener> m_listener;
    std::shared_ptr<Microsoft::CognitiveServices::Speech::SpeechConfig> m_speechConfig;
    std::shared_ptr<Microsoft::CognitiveServices::Speech::SpeechSynthesizer> m_synthesizer;
    std::thread m_synthesizeThread;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_isPending = false;
    bool m_exitRequested = false;
    bool m_isInited = false;
    std::string m_textUri;
    std::string m_text;
    std::string m_voiceName;
    std::ifstream m_bookFile;
    std::string m_imageUri;
    std::atomic<int> m_state{0};  // 0 stopped, 1 paused, 2 resumed, 3 playing
    std::atomic<bool> m_watchdogRunning{false};
    bool m_totalPagesKnown = false;
    int m_totalPages = 0;
    std::string m_ssmlTemplate;
    std::string m_ssml;
    int m_switchInterfaceCall = 0;
    int m_curEntryRow = 0;
    int m_curEntryPage = 1;
    int m_targetRow = 0;
    int m_targetPage = 1;
    int m_bookId = 0;
    int m_targetBookId = 0;
    std::atomic<int> m_readBookState{0};
    std::atomic<bool> m_skipPlay{false};
    bool m_voicePending = false;
    std::string m_bookName;
    // The book file and the source fields, used by concurrent IPC threads.
    std::mutex m_readerMutex;
};

}  // namespace service
}  // namespace quorin
