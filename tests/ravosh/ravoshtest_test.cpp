// The ravoshtest console as a program, against the fake service.
#include <gtest/gtest.h>

#include <string>

#include "vyrtest/fake_ipc_service.h"
#include "vyrtest/process.h"

namespace {

Json::Value req(const char* method) {
    Json::Value r(Json::objectValue);
    r["method"] = method;
    return r;
}

size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

TEST(Ravoshtest, CommandOptionSendsJsonOnce) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    std::string out;
    EXPECT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("ravoshtest"), "-c", R"({"method": "getDeviceName"})"},
                                &out),
              0);
    EXPECT_EQ(out, "send_cmd ret: {\n\t\"devicename\" : \"Living Room TV\"\n}\n");
    Json::Value expect(Json::arrayValue);
    expect.append(req("getDeviceName"));
    EXPECT_EQ(svc.requests(), expect);
}

TEST(Ravoshtest, CommandOptionWithTextThatIsNotJsonSendsNothing) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    const std::string kRefused = "ravoshtest: not a JSON request (or nested deeper than 256): nothing sent\n";
    // Deep nesting made the JSON library throw out of the program.
    for (const std::string& text : {std::string("getDeviceName please"), std::string(5000, '['),
                                    std::string(5000, '[') + std::string(5000, ']'),
                                    std::string(R"({"method": "getDeviceName"} trailing)")}) {
        std::string out;
        EXPECT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("ravoshtest"), "-c", text}, &out), 0)
            << text.substr(0, 40);
        EXPECT_EQ(out, kRefused) << text.substr(0, 40);
    }
    EXPECT_EQ(svc.requests(), Json::Value(Json::arrayValue));

    vyrtest::ChildProcess console;
    ASSERT_TRUE(console.start({vyrtest::builtProgram("ravoshtest")}, {}, true, true));
    ASSERT_TRUE(console.writeStdin(std::string(5000, '{') + "\n{\"method\":\"getDuration\"}\n"));
    console.closeStdin();
    EXPECT_EQ(console.wait(), 0) << "the console goes on after a word nested too deep";
    EXPECT_NE(console.output().find(kRefused), std::string::npos);
    EXPECT_NE(console.output().find("send_cmd ret: {\n\t\"duration\" : 125\n}\n"), std::string::npos);
}

TEST(Ravoshtest, TypedWordsAreRequests) {
    vyrtest::FakeService svc;
    ASSERT_TRUE(svc.start("fake_ravosh_service", "zemios.Ravosh"));
    vyrtest::ChildProcess console;
    ASSERT_TRUE(console.start({vyrtest::builtProgram("ravoshtest")}, {}, true, true));
    // One word per request: the second request is split at its blank and
    // neither half is an object the service takes. Comments are allowed.
    ASSERT_TRUE(
        console.writeStdin("{\"method\":\"getDeviceName\"} {\"method\": \"getDuration\"}\n  "
                           "{/*c*/\"method\":\"getDuration\"}\n"));
    console.closeStdin();
    EXPECT_EQ(console.wait(), 0);
    const std::string& out = console.output();
    EXPECT_EQ(count(out, "send_cmd ret: "), 2u) << out;
    EXPECT_NE(out.find("send_cmd ret: {\n\t\"devicename\" : \"Living Room TV\"\n}\n"), std::string::npos);
    EXPECT_NE(out.find("send_cmd ret: {\n\t\"duration\" : 125\n}\n"), std::string::npos);
    EXPECT_EQ(count(out, "\n> "), 5u) << out;  // four words, then the end of input
    Json::Value expect(Json::arrayValue);
    expect.append(req("getDeviceName"));
    expect.append(req("getDuration"));
    EXPECT_EQ(svc.requests(), expect);
}

TEST(Ravoshtest, ServiceAbsentReportsAndRunsOn) {
    vyrtest::ChildProcess console;
    ASSERT_TRUE(console.start({vyrtest::builtProgram("ravoshtest")}, {}, true, true));
    ASSERT_TRUE(console.writeStdin("{\"method\":\"getDeviceName\"}\n"));
    console.closeStdin();
    EXPECT_EQ(console.wait(), 0);
    EXPECT_EQ(console.output(), "Ravosh client init failed\n\n> \n> ");
}

}  // namespace
