#pragma once
// The synthesizer in this process on the scripted speech backend: a temporary
// root, recorded (not slept) fixed waits, headless GStreamer sinks and a
// listener recording every synthesis event.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "SpeechScript.h"
#include "SpeechSynthesizer.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace voxtest {

struct SynthEvent {
    int evt;
    Json::Value data;
};

class SynthListener : public quorin::service::SynthesizerListener {
public:
    void onSynthesizeEvent(quorin::service::SynthesizeEvent evt, const Json::Value& data) override {
        events.add({static_cast<int>(evt), data});
    }
    bool waitFor(int evt, size_t count = 1) {
        return events.waitUntil([&](const std::vector<SynthEvent>& all) {
            size_t n = 0;
            for (const auto& e : all) {
                n += e.evt == evt ? 1 : 0;
            }
            return n >= count;
        });
    }
    std::vector<int> ids() {
        std::vector<int> out;
        for (const auto& e : events.values()) {
            out.push_back(e.evt);
        }
        return out;
    }
    size_t count(int evt) {
        size_t n = 0;
        for (const auto& e : events.values()) {
            n += e.evt == evt ? 1 : 0;
        }
        return n;
    }
    vyrtest::Recorder<SynthEvent> events;
};

class SynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        vyrspeech::scripted::reset();
        root.mkdir("/data");
        ASSERT_TRUE(vyrtest::media::ensureGst());
        vyrhost::setSleepHook([rec = sleeps](uint64_t us) { rec->add(us); });
        synth()->init(listener);
    }
    void TearDown() override {
        vyrspeech::scripted::releaseHangs();
        vyrhost::setSleepHook(nullptr);
    }
    static quorin::service::SpeechSynthesizer* synth() {
        return quorin::service::SpeechSynthesizer::Instance();
    }

    // Hands a request to the worker once it has finished the one before.
    bool submit(const std::string& text, int row = 0, int page = 1, int bookId = 0) {
        const long long end = vyrtest::nowMs() + vyrtest::kWaitMs;
        while (!synth()->startSynthesize(text, row, page, bookId)) {
            if (vyrtest::nowMs() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits until the scripted backend's record satisfies `pred`.
    template <typename Pred>
    static bool waitRecord(Pred pred) {
        const long long end = vyrtest::nowMs() + vyrtest::kWaitMs;
        while (!pred(vyrspeech::scripted::record())) {
            if (vyrtest::nowMs() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    vyrtest::TempRoot root;
    std::shared_ptr<vyrtest::Recorder<uint64_t>> sleeps = std::make_shared<vyrtest::Recorder<uint64_t>>();
    std::shared_ptr<SynthListener> listener = std::make_shared<SynthListener>();
};

}  // namespace voxtest
