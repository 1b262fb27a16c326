#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <json/json.h>

#include "backend.h"

namespace vyrspeech {
namespace scripted {
namespace {
std::mutex g_lock;
std::deque<std::vector<ScriptEvent>> g_sessions;
std::multimap<std::string, std::string> g_failures;
Record g_record;
int g_fileSessions = 0;  // sessions taken from the script file so far
}  // namespace

void pushSession(const std::vector<ScriptEvent>& events) {
    std::lock_guard<std::mutex> lk(g_lock);
    g_sessions.push_back(events);
}

void failNext(const std::string& call, const std::string& what) {
    std::lock_guard<std::mutex> lk(g_lock);
    g_failures.emplace(call, what);
}

Record record() {
    std::lock_guard<std::mutex> lk(g_lock);
    return g_record;
}

void reset() {
    std::lock_guard<std::mutex> lk(g_lock);
    g_sessions.clear();
    g_failures.clear();
    g_record = Record();
    g_fileSessions = 0;
}

}  // namespace scripted

namespace detail {
using namespace scripted;

bool scriptedBackend() {
    const char* b = std::getenv("VYR_SPEECH_BACKEND");
    return b != nullptr && std::string(b) == "scripted";
}

std::string backendName(const char* who) {
    const char* backend = std::getenv("VYR_SPEECH_BACKEND");
    std::string name = backend != nullptr && *backend != '\0' ? backend : "local";
    if (name != "scripted" && name != "local") {
        throw Microsoft::CognitiveServices::Speech::SpeechException(
            std::string(who) + ": unknown VYR_SPEECH_BACKEND \"" + name + "\"");
    }
    return name;
}

void maybeFail(const char* call) {
    if (!scriptedBackend()) {
        return;
    }
    std::string what;
    {
        std::lock_guard<std::mutex> lk(g_lock);
        auto it = g_failures.find(call);
        if (it == g_failures.end()) {
            return;
        }
        what = it->second;
        g_failures.erase(it);
    }
    throw Microsoft::CognitiveServices::Speech::SpeechException(what);
}

void updateRecord(const std::function<void(Record&)>& fn) {
    if (!scriptedBackend()) {
        return;
    }
    std::lock_guard<std::mutex> lk(g_lock);
    fn(g_record);
}

namespace {
bool parseEvent(const Json::Value& v, ScriptEvent& e) {
    static const std::map<std::string, ScriptEvent::Kind> kinds = {{"recognizing", ScriptEvent::Recognizing},
                                                                   {"recognized", ScriptEvent::Recognized},
                                                                   {"keyword", ScriptEvent::Keyword},
                                                                   {"nomatch", ScriptEvent::NoMatch},
                                                                   {"canceled", ScriptEvent::Canceled},
                                                                   {"stopped", ScriptEvent::Stopped},
                                                                   {"fail", ScriptEvent::Fail}};
    if (!v.isObject() || !v["event"].isString()) {
        return false;
    }
    auto it = kinds.find(v["event"].asString());
    if (it == kinds.end()) {
        return false;
    }
    e.kind = it->second;
    e.text = v["text"].isString() ? v["text"].asString() : "";
    e.reason = v["reason"].isInt() ? v["reason"].asInt() : 1;
    e.code = v["code"].isInt() ? v["code"].asInt() : 0;
    e.details = v["details"].isString() ? v["details"].asString() : "";
    return true;
}

// Entry `index` of the script file's "sessions"; empty when absent or malformed.
std::vector<ScriptEvent> fileSession(int index) {
    const char* path = std::getenv("VYR_SPEECH_SCRIPT");
    if (path == nullptr || *path == '\0') {
        return {};
    }
    std::ifstream in(path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!in || !Json::parseFromStream(builder, in, &root, &errors) || !root.isObject() ||
        !root["sessions"].isArray() || index >= static_cast<int>(root["sessions"].size())) {
        return {};
    }
    std::vector<ScriptEvent> events;
    for (const auto& v : root["sessions"][index]) {
        ScriptEvent e;
        if (parseEvent(v, e)) {
            events.push_back(e);
        }
    }
    return events;
}
}  // namespace

std::vector<ScriptEvent> takeSession() {
    int index = 0;
    {
        std::lock_guard<std::mutex> lk(g_lock);
        if (!g_sessions.empty()) {
            auto s = g_sessions.front();
            g_sessions.pop_front();
            return s;
        }
        index = g_fileSessions++;
    }
    return fileSession(index);
}

EventThread::EventThread() : m_thread(&EventThread::run, this) {}

EventThread::~EventThread() {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_quit = true;
    }
    m_cond.notify_all();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else if (m_thread.joinable()) {
        m_thread.join();
    }
}

void EventThread::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_cond.notify_all();
}

void EventThread::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lk(m_lock);
            m_cond.wait(lk, [this] { return m_quit || !m_tasks.empty(); });
            if (m_tasks.empty()) {
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

}  // namespace detail
}  // namespace vyrspeech

namespace Microsoft {
namespace CognitiveServices {
namespace Speech {
namespace {

using vyrspeech::scripted::ScriptEvent;

class ScriptedBackend : public RecognitionBackend {
public:
    explicit ScriptedBackend(SpeechRecognizer& owner) : m_owner(owner) {}
    ~ScriptedBackend() override { m_thread.reset(); }

    std::future<void> start() override {
        vyrspeech::detail::maybeFail("StartContinuousRecognitionAsync");
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        auto script = vyrspeech::detail::takeSession();
        if (!script.empty() && script.front().kind == ScriptEvent::Fail) {
            throw SpeechException(script.front().details.empty() ? "scripted failure"
                                                                 : script.front().details);
        }
        m_thread->post([this, done, script] {
            if (m_active) {
                done->set_value();
                return;
            }
            m_active = true;
            vyrspeech::detail::updateRecord([](vyrspeech::scripted::Record& r) { ++r.sessionsStarted; });
            m_owner.SessionStarted.Signal(SessionEventArgs{"scripted"});
            done->set_value();
            for (const ScriptEvent& e : script) {
                if (!m_active) {
                    break;
                }
                raise(e);
            }
        });
        return future;
    }

    std::future<void> stop() override {
        vyrspeech::detail::maybeFail("StopContinuousRecognitionAsync");
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        m_thread->post([this, done] {
            endSession();
            done->set_value();
        });
        return future;
    }

private:
    void endSession() {
        if (!m_active) {
            return;
        }
        m_active = false;
        vyrspeech::detail::updateRecord([](vyrspeech::scripted::Record& r) { ++r.sessionsStopped; });
        m_owner.SessionStopped.Signal(SessionEventArgs{"scripted"});
    }

    void raise(const ScriptEvent& e) {
        SpeechRecognitionEventArgs args;
        args.SessionId = "scripted";
        switch (e.kind) {
            case ScriptEvent::Recognizing:
                args.Result =
                    std::make_shared<SpeechRecognitionResult>(ResultReason::RecognizingSpeech, e.text);
                m_owner.Recognizing.Signal(args);
                break;
            case ScriptEvent::Recognized:
                args.Result =
                    std::make_shared<SpeechRecognitionResult>(ResultReason::RecognizedSpeech, e.text);
                m_owner.Recognized.Signal(args);
                break;
            case ScriptEvent::Keyword:
                args.Result =
                    std::make_shared<SpeechRecognitionResult>(ResultReason::RecognizedKeyword, e.text);
                m_owner.Recognized.Signal(args);
                break;
            case ScriptEvent::NoMatch:
                args.Result = std::make_shared<SpeechRecognitionResult>(ResultReason::NoMatch, "",
                                                                        static_cast<NoMatchReason>(e.reason));
                m_owner.Recognized.Signal(args);
                break;
            case ScriptEvent::Canceled: {
                SpeechRecognitionCanceledEventArgs c;
                c.SessionId = "scripted";
                c.Result = std::make_shared<SpeechRecognitionResult>(ResultReason::Canceled, "");
                c.Reason = static_cast<CancellationReason>(e.reason);
                c.ErrorCode = static_cast<CancellationErrorCode>(e.code);
                c.ErrorDetails = e.details;
                m_owner.Canceled.Signal(c);
                break;
            }
            case ScriptEvent::Stopped:
                endSession();
                break;
            case ScriptEvent::Fail:
                break;  // only a session's first event fails its start
        }
    }

    SpeechRecognizer& m_owner;
    bool m_active = false;  // touched on the event thread only
    std::unique_ptr<vyrspeech::detail::EventThread> m_thread =
        std::make_unique<vyrspeech::detail::EventThread>();
};

}  // namespace

std::unique_ptr<RecognitionBackend> makeScriptedBackend(SpeechRecognizer& owner,
                                                        std::shared_ptr<SpeechConfig>,
                                                        std::shared_ptr<Audio::AudioConfig>) {
    return std::make_unique<ScriptedBackend>(owner);
}

}  // namespace Speech
}  // namespace CognitiveServices
}  // namespace Microsoft
