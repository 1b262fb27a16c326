#pragma once
// Listener interfaces the voice service implements for its components.
#include <string>

#include <json/json.h>

namespace quorin {
namespace service {

// Scoped: its ERROR would clash with the chat intent's.
enum class RecognizeEvt {
    RECOGNIZING = 0,
    RECOGNIZED = 1,
    NO_MATCH = 2,
    CANCELED = 3,
    SESSION_STARTED = 4,
    SESSION_STOPPED = 5,
    ERROR = 6,
};

enum ChatIntent {
    CHAT = 0,
    CHAT_STREAM = 1,
    CONTROLLER = 2,
    MOVIE = 3,
    GEN_IMAGE_START = 4,
    GEN_IMAGE_FINISH = 5,
    RECOGNIZE_IMAGE_START = 6,
    RECOGNIZE_IMAGE_SCREENSHOT = 7,
    RECOGNIZE_IMAGE_FINISH = 8,
    ERROR = 9,
};

enum SynthesizeEvent {
    E_BOOK_DOWNLOAD_SUCCESS = 0,
    E_SYNTHESIZE_COMPLETED = 1,
    E_SYNTHESIZE_FAIL = 2,
    E_AUDIO_STATE_RESUME = 3,
    E_AUDIO_STATE_PAUSE = 4,
    E_BOOK_END_OF_FILE = 5,
    E_AUDIO_STATE_PREPARED = 6,
    E_AUDIO_STATE_PLAYING = 7,
    E_AUDIO_STATE_PLAYBACK_COMPLETED = 8,
    E_PLAYBACK_ERROR = 9,
    E_BOOK_PREVIOUS_PAGE = 10,
    E_BOOK_NEXT_PAGE = 11,
    E_UI_SET_AUDIO_STATE_RESUME = 12,
    E_UI_SET_AUDIO_STATE_PAUSE = 13,
    E_AUDIO_START_PLAYING = 14,
    E_BOOK_REPORT_CUR_POSION = 15,
};

enum SpeechState {
    SPEECH_IDLE = 0,
    SPEECH_LISTENING = 1,
    SPEECH_RECOGNIZING = 2,
};

enum SpeechEvtType {
    SPEECH_EVT_RECOGNIZE = 0,  // recognition and chat events
    SPEECH_EVT_SYNTHESIZE = 1,
};

class RecognizerListener {
public:
    virtual void onRecognizeEvent(RecognizeEvt evt, long id, const std::string& text) = 0;
};

class ChatGPTListener {
public:
    virtual void onChatResponse(ChatIntent intent, long id, const Json::Value& data) = 0;
};

class SynthesizerListener {
public:
    virtual void onSynthesizeEvent(SynthesizeEvent evt, const Json::Value& data) = 0;
};

}  // namespace service
}  // namespace quorin
