#pragma once
// What the recognizer's backends share: the setting that picks one, the
// scripted failures and record, the push stream's buffer and an event thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SpeechSdk.h"
#include "SpeechScript.h"

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {

class RecognitionBackend {
public:
    virtual ~RecognitionBackend() = default;
    virtual std::future<void> start() = 0;
    virtual std::future<void> stop() = 0;
};

std::unique_ptr<RecognitionBackend> makeScriptedBackend(SpeechRecognizer& owner,
                                                        std::shared_ptr<SpeechConfig> config,
                                                        std::shared_ptr<Audio::AudioConfig> audio);
std::unique_ptr<RecognitionBackend> makeLocalBackend(SpeechRecognizer& owner,
                                                     std::shared_ptr<SpeechConfig> config,
                                                     std::shared_ptr<Audio::AudioConfig> audio);

namespace Audio {
// The written audio, for a backend that reads it; bounded (the oldest bytes go first).
struct PushStreamState {
    std::mutex lock;
    std::condition_variable cond;
    std::deque<uint8_t> data;
    bool closed = false;
    bool stopReaders = false;  // set by a stopping reader to leave its wait
};
}  // namespace Audio

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft

namespace vyrspeech {
namespace detail {

bool scriptedBackend();
// The backend VYR_SPEECH_BACKEND names ("local" when unset); throws a
// SpeechException naming `who` for any other value.
std::string backendName(const char* who);
// Throws the scripted failure queued for `call`, if any (scripted backend only).
void maybeFail(const char* call);
// Runs `fn` on the record under its lock.
void updateRecord(const std::function<void(scripted::Record&)>& fn);
// The next session's script: pushed ones first, then the script file.
std::vector<scripted::ScriptEvent> takeSession();

// One thread running posted tasks in order; joined by the destructor
// (detached when the last owner goes on that very thread).
class EventThread {
public:
    EventThread();
    ~EventThread();
    void post(std::function<void()> task);

private:
    void run();
    std::mutex m_lock;
    std::condition_variable m_cond;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace detail
}  // namespace vyrspeech

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {

class SynthesisBackend {
public:
    virtual ~SynthesisBackend() = default;
    virtual std::future<std::shared_ptr<SpeechSynthesisResult>> speak(const std::string& text) = 0;
    virtual void stop() = 0;
};

std::unique_ptr<SynthesisBackend> makeScriptedSynthesis(std::shared_ptr<SpeechConfig> config);
std::unique_ptr<SynthesisBackend> makeLocalSynthesis(std::shared_ptr<SpeechConfig> config);

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
