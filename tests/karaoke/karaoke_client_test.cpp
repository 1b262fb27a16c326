// quorin::service::KaraokeClient and the karaoketest console against a fake
// "zemios.karaoke" in another process; each test runs in its own process
// (a fresh client).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KaraokeClient.h"
#include "QuorinLogger.h"
#include "vyrtest/fake_ipc_service.h"
#include "vyrtest/wait.h"

using quorin::service::KaraokeClient;
namespace lg = quorin::utils::logger;

namespace {

// Outlive the client's event thread, which may run while the process ends.
vyrtest::Recorder<int>& firstEvents() {
    static auto* r = new vyrtest::Recorder<int>;
    return *r;
}
vyrtest::Recorder<int>& secondEvents() {
    static auto* r = new vyrtest::Recorder<int>;
    return *r;
}
void onFirst(int id, const Json::Value&) {
    firstEvents().add(id);
}
void onSecond(int id, const Json::Value&) {
    secondEvents().add(id);
}

Json::Value request(const char* method) {
    Json::Value r(Json::objectValue);
    r["method"] = method;
    return r;
}
Json::Value request(const char* method, const Json::Value& param) {
    Json::Value r = request(method);
    r["param"] = param;
    return r;
}

class KaraokeClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fake.start("fake_karaoke_service", "zemios.karaoke")); }
    vyrtest::FakeService fake;
};

TEST_F(KaraokeClientTest, EveryCallBeforeInitAnswersFalseWithoutContact) {
    KaraokeClient& c = KaraokeClient::getInstance();
    int value = 5;
    quorin::service::SoundEffect effect = 6;
    EXPECT_FALSE(c.isLinked());
    EXPECT_FALSE(c.enable());
    EXPECT_FALSE(c.disable());
    EXPECT_FALSE(c.isEnable());
    EXPECT_FALSE(c.suspend());
    EXPECT_FALSE(c.resume());
    EXPECT_FALSE(c.getMicSoundEnable());
    EXPECT_FALSE(c.setMicSoundEnable(true));
    EXPECT_FALSE(c.getReverb(value));
    EXPECT_FALSE(c.setReverb(1));
    EXPECT_FALSE(c.getMicVolume(value));
    EXPECT_FALSE(c.setMicVolume(1));
    EXPECT_FALSE(c.getSoundEffect(effect));
    EXPECT_FALSE(c.setSoundEffect(1));
    EXPECT_FALSE(c.getMicPlugState());
    EXPECT_EQ(5, value);
    EXPECT_EQ(6, effect);
    EXPECT_EQ(0u, fake.requests().size());
}

TEST_F(KaraokeClientTest, RequestsAndTypedReplies) {
    KaraokeClient& c = KaraokeClient::getInstance();
    ASSERT_TRUE(c.init(nullptr, nullptr));
    EXPECT_TRUE(c.isLinked());
    int reverb = 0, volume = 0;
    quorin::service::SoundEffect effect = 9;
    EXPECT_TRUE(c.enable());
    EXPECT_TRUE(c.disable());
    EXPECT_TRUE(c.isEnable());
    EXPECT_TRUE(c.suspend());
    EXPECT_TRUE(c.resume());
    EXPECT_TRUE(c.getMicSoundEnable());
    EXPECT_TRUE(c.setMicSoundEnable(false));
    EXPECT_TRUE(c.getReverb(reverb));
    EXPECT_TRUE(c.setReverb(30));
    EXPECT_TRUE(c.getMicVolume(volume));
    EXPECT_TRUE(c.setMicVolume(50));
    EXPECT_FALSE(c.getSoundEffect(effect));  // a text where a number belongs
    EXPECT_TRUE(c.setSoundEffect(3));
    EXPECT_TRUE(c.getMicPlugState());
    EXPECT_EQ(-1, reverb);
    EXPECT_EQ(42, volume);
    EXPECT_EQ(9, effect);

    Json::Value want(Json::arrayValue);
    for (const Json::Value& r :
         {request("enable"), request("disable"), request("isEnable"), request("suspend"), request("resume"),
          request("getMicSoundEnable"), request("setMicSoundEnable", false), request("getReverb"),
          request("setReverb", 30), request("getMicVolume"), request("setMicVolume", 50),
          request("getSoundEffect"), request("setSoundEffect", 3), request("getMicPlugState")}) {
        want.append(r);
    }
    EXPECT_EQ(want, fake.requests());

    // A service that answers false: every call false, out arguments kept.
    ASSERT_TRUE(fake.setFail(true));
    EXPECT_FALSE(c.enable());
    EXPECT_FALSE(c.isEnable());
    EXPECT_FALSE(c.getMicVolume(volume));
    EXPECT_EQ(42, volume);
}

TEST_F(KaraokeClientTest, SecondInitKeepsTheFirstCallback) {
    auto logs = std::make_shared<vyrtest::Recorder<std::string>>();
    lg::LoggerSinkManager::instance().setSink([logs](int, const std::string& line) { logs->add(line); });
    KaraokeClient& c = KaraokeClient::getInstance();
    ASSERT_TRUE(c.init(onFirst, nullptr));
    ASSERT_TRUE(c.init(onSecond, nullptr));
    EXPECT_TRUE(logs->waitFor(
        [](const std::string& l) { return l.find("KaraokeClient already init") != std::string::npos; }));
    ASSERT_TRUE(fake.raise(0, 1, Json::Value(Json::objectValue)));
    ASSERT_TRUE(fake.raise(0, 0, Json::Value(Json::objectValue)));
    ASSERT_TRUE(firstEvents().waitCount(2));
    EXPECT_EQ((std::vector<int>{1, 0}), firstEvents().values());
    EXPECT_EQ(0u, secondEvents().size());
    lg::LoggerSinkManager::instance().setSink(nullptr);
}

TEST_F(KaraokeClientTest, NextCallAfterARestartRelinks) {
    KaraokeClient& c = KaraokeClient::getInstance();
    ASSERT_TRUE(c.init(nullptr, nullptr));
    fake.kill();
    EXPECT_FALSE(c.enable());  // its one relink finds no service
    vyrtest::FakeService again;
    ASSERT_TRUE(again.start("fake_karaoke_service", "zemios.karaoke"));
    EXPECT_TRUE(c.enable());
    EXPECT_TRUE(c.isLinked());
    Json::Value want(Json::arrayValue);
    want.append(request("enable"));
    EXPECT_EQ(want, again.requests());
}

// The console: stdin in, stdout read back.
struct ConsoleRun {
    std::string out;
    int status = -1;
};
ConsoleRun runConsole(const std::string& input) {
    vyrtest::ChildProcess console;
    ConsoleRun run;
    if (!console.start({vyrtest::builtProgram("karaoketest")}, {}, true, true)) {
        return run;
    }
    console.writeStdin(input);
    console.closeStdin();
    run.status = console.wait();
    run.out = console.output();
    return run;
}

const char kHelp[] =
    "karaoke cmd:\n\t enable \n\t disable \n\t isEnable \n\t getMicSoundEnable \n\t setMicSoundEnable,1 \n"
    "\t getReverb \n\t setReverb,50 \n\t getMicVolume \n\t setMicVolume,50 \n\t getSoundEffect \n"
    "\t setSoundEffect,1 \n";

TEST_F(KaraokeClientTest, ConsoleCallsAndPrints) {
    ConsoleRun run = runConsole(
        "help setMicSoundEnable,2 setMicSoundEnable,1 setMicVolume,abc setMicVolume setMicVolume, "
        "setReverb,7x getVolume\n\nsetMicVolume,50 getMicVolume getReverb getSoundEffect isEnable\n");
    EXPECT_EQ(0, run.status);
    const std::string noNumber = "setMicVolume needs a whole number after the comma, as in setMicVolume,50\n";
    EXPECT_EQ(std::string(kHelp) + "\n> " + kHelp +  // help
                  "\n> ret: 1\n"                     // setMicSoundEnable,2
                  "\n> ret: 1\n"                     // setMicSoundEnable,1
                  "\n> " +
                  noNumber + "\n> " + noNumber + "\n> " + noNumber +
                  "\n> setReverb needs a whole number after the comma, as in setReverb,50\n"
                  "\n> unknown command: getVolume (help lists them)\n"
                  "\n> empty line: type a command (help lists them)\n"
                  "\n> ret: 1\n"              // setMicVolume,50
                  "\n> ret: 1, volume: 42\n"  // getMicVolume
                  "\n> ret: 1, value: -1\n"   // getReverb
                  "\n> ret: 0, idx: -1\n"     // getSoundEffect: a reply of the wrong type
                  "\n> ret: 1\n"              // isEnable
                  "\n> \n",
              run.out);
    Json::Value want(Json::arrayValue);
    for (const Json::Value& r : {request("setMicSoundEnable", false), request("setMicSoundEnable", true),
                                 request("setMicVolume", 50), request("getMicVolume"), request("getReverb"),
                                 request("getSoundEffect"), request("isEnable")}) {
        want.append(r);
    }
    EXPECT_EQ(want, fake.requests());
}

TEST_F(KaraokeClientTest, ConsoleShowsFailedCalls) {
    ASSERT_TRUE(fake.setFail(true));
    ConsoleRun run = runConsole("getMicVolume\nenable\n");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(std::string(kHelp) + "\n> ret: 0, volume: -1\n\n> ret: 0\n\n> \n", run.out);
}

TEST(KaraokeConsole, WithoutServiceSaysSoAndFails) {
    ConsoleRun run = runConsole("enable\n");
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.out.find("source build/run/env")) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("ret: ")) << run.out;
}

}  // namespace
