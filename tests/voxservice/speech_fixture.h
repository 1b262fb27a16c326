#pragma once
// The recognizer and the voice-remote input on the scripted speech backend:
// a temporary root, instant fixed waits, fed uevents for the microphone
// monitor, the recognizer's events and the platform logger's entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <unistd.h>

#include "QuorinLogger.h"
#include "SpeechRecognizer.h"
#include "SpeechScript.h"
#include "VoxService.h"
#include "bleAudioService.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/feed_uevent_source.h"
#include "vyrtest/sound_cards.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace voxtest {

struct RecEvent {
    quorin::service::RecognizeEvt evt;
    long id;
    std::string text;
};

class EventListener : public quorin::service::RecognizerListener {
public:
    void onRecognizeEvent(quorin::service::RecognizeEvt evt, long id, const std::string& text) override {
        events.add({evt, id, text});
    }
    bool waitFor(quorin::service::RecognizeEvt evt, long id) {
        return events.waitFor([&](const RecEvent& e) { return e.evt == evt && e.id == id; });
    }
    // The events of one request, in order.
    std::vector<quorin::service::RecognizeEvt> of(long id) {
        std::vector<quorin::service::RecognizeEvt> out;
        for (const auto& e : events.values()) {
            if (e.id == id) {
                out.push_back(e.evt);
            }
        }
        return out;
    }
    vyrtest::Recorder<RecEvent> events;
};

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        vyrspeech::scripted::reset();
        root.mkdir("/dev");
        root.mkdir("/data");
        feed = vyrtest::InstallUeventFeed();
        // Waits of 10 ms and less (the remote's idle reads) are real; longer ones pass at once.
        vyrhost::setSleepHook([rec = m_sleeps](uint64_t us) {
            rec->add(us);
            if (us <= 10000) {
                ::usleep(static_cast<useconds_t>(us));
            }
        });
        quorin::utils::logger::LoggerSinkManager::instance().setSink(
            [rec = m_logs](int, const std::string& line) { rec->add(line); });
        setNetwork(true);
    }
    void TearDown() override { vyrhost::SetUeventSourceFactory(nullptr); }
    static void setNetwork(bool connected) {
        pemora::ipc::NetInfo net;
        net.connected = connected;
        quorin::service::VoxService::Instance()->setNetInfo(net);
    }
    // Starts the recognizer (the monitor's start-up scan is done on return).
    void startRecognizer() {
        ASSERT_TRUE(quorin::service::SpeechRecognizer::Instance()->init(listenerPtr));
        ASSERT_TRUE(feed->WaitOpened());
    }
    // Waits for a configuration of `type` ("USB dongle", "Bluetooth") built after a plug event.
    bool waitConfiguredAfterPlug(const std::string& type) {
        return logs.waitUntil([&](const std::vector<std::string>& all) {
            bool plugged = false;
            for (const auto& l : all) {
                plugged = plugged || l.find("SpeechRecognizer:onPlugEvent:") != std::string::npos;
                if (plugged && l.find("initSpeechConfig:deviceType=" + type) != std::string::npos) {
                    return true;
                }
            }
            return false;
        });
    }
    // Waits until the USB worker finished its n-th session (1-based).
    bool waitSessionsEnded(size_t n) {
        return logs.waitUntil([&](const std::vector<std::string>& all) {
            return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const std::string& l) {
                       return l.find("SpeechRecognizer:recognizeThread:") != std::string::npos;
                   })) >= n;
        });
    }
    bool waitWarmedUp() {
        return logs.waitFor([](const std::string& l) {
            return l.find("connectMicrosoftServer") != std::string::npos &&
                   l.find("connected") != std::string::npos;
        });
    }
    quorin::service::SpeechRecognizer* recognizer() { return quorin::service::SpeechRecognizer::Instance(); }

    vyrtest::TempRoot root;
    std::shared_ptr<vyrtest::UeventFeed> feed;
    // Shared with the hooks: the recognizer's threads outlive the test body.
    std::shared_ptr<vyrtest::Recorder<uint64_t>> m_sleeps = std::make_shared<vyrtest::Recorder<uint64_t>>();
    std::shared_ptr<vyrtest::Recorder<std::string>> m_logs =
        std::make_shared<vyrtest::Recorder<std::string>>();
    vyrtest::Recorder<uint64_t>& sleeps = *m_sleeps;
    vyrtest::Recorder<std::string>& logs = *m_logs;
    std::shared_ptr<EventListener> listener = std::make_shared<EventListener>();
    std::shared_ptr<quorin::service::RecognizerListener> listenerPtr = listener;
};

}  // namespace voxtest
