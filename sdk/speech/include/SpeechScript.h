#pragma once
// The scripted speech backend (VYR_SPEECH_BACKEND=scripted): each started
// session raises SessionStarted, then the events of its script, on the
// recognizer's own thread; a stop raises SessionStopped. Scripts come from
// pushSession() in the same process, or else from the JSON file named by
// VYR_SPEECH_SCRIPT (read when a session starts):
//   {"sessions": [[{"event": "recognized", "text": "play music"}, ...], ...]}
// the n-th session of the process taking entry n. Events: "recognizing",
// "recognized", "keyword", "nomatch" ("reason" 1 or 2), "canceled"
// ("reason" 1 error or 2 end of stream, "code", "details"), "stopped" (the
// session ends by itself), "fail" (first of a session: its start throws a
// SpeechException with "details").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vyrspeech {
namespace scripted {

struct ScriptEvent {
    enum Kind { Recognizing, Recognized, Keyword, NoMatch, Canceled, Stopped, Fail };
    Kind kind = Recognized;
    std::string text;
    int reason = 1;
    int code = 0;
    std::string details;
};

// Outcome of one SpeakTextAsync call of a scripted synthesizer. Without a
// queued outcome a call completes with a short tone.
struct SynthesisOutcome {
    enum Kind { Completed, Canceled, Exception, Hang };
    Kind kind = Completed;
    int reason = 1;  // Canceled: 1 error, 2 end of stream, 3 by the user
    int code = 0;
    std::string details;
};
// Queues the outcome of the next SpeakTextAsync call (of any synthesizer).
void pushSynthesis(const SynthesisOutcome& outcome);
// Completes every hanging call (a Hang ignores StopSpeakingAsync, as a stuck
// service would) as canceled by the user.
void releaseHangs();

// Queues the script of the next session started (after those queued before).
void pushSession(const std::vector<ScriptEvent>& events);
// The next call of `call` throws a SpeechException with `what`. Calls:
// "FromSubscription", "FromConfig", "StartContinuousRecognitionAsync",
// "StopContinuousRecognitionAsync", "Write", "SaveToWavFileAsync".
void failNext(const std::string& call, const std::string& what = "scripted failure");

struct Record {
    int fromConfigCalls = 0;
    int sessionsStarted = 0;
    int sessionsStopped = 0;
    std::vector<std::string> deviceNames;       // of FromMicrophoneInput, in order
    std::map<int, std::string> lastProperties;  // of the last configuration given to FromConfig
    std::vector<std::string> keys, regions;     // of FromSubscription, in order
    std::vector<uint8_t> pushedBytes;           // every byte written to any push stream
    int streamsClosed = 0;
    // Synthesis: synthesizers made, with the voice (3101) and output format
    // of the configuration each was made from; texts spoken; stop requests.
    int synthesizersMade = 0;
    std::vector<std::string> synthVoices;
    std::vector<int> synthFormats;
    std::vector<std::string> spokenTexts;
    int stopSpeakingCalls = 0;
    int hanging = 0;  // calls hanging now
};
Record record();
// Forgets scripts, failures and the record.
void reset();

}  // namespace scripted
}  // namespace vyrspeech
