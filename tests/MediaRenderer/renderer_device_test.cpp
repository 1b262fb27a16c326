// The renderer's UPnP device over GUPnP, driven by a real control point, all
// inside a private network namespace (root): discovery, dispatch to the
// delegate, the error answers, the initial state and LastChange eventing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "PltMediaRenderer.h"
#include "QuorinClient.h"
#include "plt_upnp.h"
#include "vyrtest/net_namespace.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/upnp_control_point.h"
#include "vyrtest/wait.h"

namespace {

const char kUuid[] = "cb66d956f96e6ef14cd7bac32f34f790";
const char kAvt[] = "urn:schemas-upnp-org:service:AVTransport:1";
const char kRcs[] = "urn:schemas-upnp-org:service:RenderingControl:1";

// Records every action it gets as "Name arg=value"; GetVolume answers 42.
class TestDelegate : public PLT_MediaRendererDelegate {
public:
    vyrtest::Recorder<std::string> calls;
    // Stop holds the UPnP thread until released, as a player that stops slowly.
    bool blockStop = false;
    vyrtest::Gate stopEntered;
    vyrtest::Gate stopRelease;

    NPT_Result OnGetCurrentConnectionInfo(PLT_ActionReference& a) override { return note(a, "ConnectionID"); }
    NPT_Result OnNext(PLT_ActionReference& a) override { return note(a, nullptr); }
    NPT_Result OnPause(PLT_ActionReference& a) override { return note(a, nullptr); }
    NPT_Result OnPlay(PLT_ActionReference& a) override { return note(a, "Speed"); }
    NPT_Result OnPrevious(PLT_ActionReference& a) override { return note(a, nullptr); }
    NPT_Result OnSeek(PLT_ActionReference& a) override { return note(a, "Target"); }
    NPT_Result OnStop(PLT_ActionReference& a) override {
        if (blockStop) {
            stopEntered.open();
            stopRelease.wait();
        }
        return note(a, nullptr);
    }
    NPT_Result OnSetAVTransportURI(PLT_ActionReference& a) override { return note(a, "CurrentURI"); }
    NPT_Result OnSetPlayMode(PLT_ActionReference& a) override { return note(a, "NewPlayMode"); }
    NPT_Result OnSetVolume(PLT_ActionReference& a) override { return note(a, "DesiredVolume"); }
    NPT_Result OnSetVolumeDB(PLT_ActionReference& a) override { return note(a, "DesiredVolume"); }
    NPT_Result OnGetVolumeDBRange(PLT_ActionReference& a) override { return note(a, nullptr); }
    NPT_Result OnSetMute(PLT_ActionReference& a) override { return note(a, "DesiredMute"); }
    NPT_Result OnGetVolume(PLT_ActionReference& a) override {
        a->SetArgumentValue("CurrentVolume", "42");
        return note(a, nullptr);
    }

private:
    NPT_Result note(PLT_ActionReference& a, const char* arg) {
        std::string line = a->GetActionDesc().GetName().GetChars();
        NPT_String value;
        if (arg != nullptr && NPT_SUCCEEDED(a->GetArgumentValue(arg, value))) {
            line += std::string(" ") + arg + "=" + value.GetChars();
        }
        calls.add(line);
        return NPT_SUCCESS;
    }
};

class RendererDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vyrtest::NetNamespace::supported(&why) || !vyrtest::controlPointSupported(&why)) {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(m_ns.start());
        // Before the host starts its thread, so every socket of it opens inside.
        ASSERT_TRUE(m_ns.enter());
    }

    void TearDown() override { m_upnp.Stop(); }

    void startPlatform(int volume) {
        m_root.write("/data/quorin/platform.json", "{\"volume\": 25}");
        ASSERT_TRUE(m_ns.spawn(m_platform, {vyrtest::builtProgram("quorinplatformd")}));
        ASSERT_TRUE(m_platform.waitForOutput("ready")) << m_platform.output();
        std::string out;
        std::string state = "{\"method\":\"setState\",\"param\":{\"volume\":" + std::to_string(volume) + "}}";
        ASSERT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "quorin.platform", state}, &out))
            << out;
        ASSERT_TRUE(pemora::ipc::QuorinClient::getInstance().init());
    }

    void startDevice(bool withDelegate = true) {
        auto* renderer = new PLT_MediaRenderer("Test TV", false, kUuid, 0, false);
        if (withDelegate) {
            renderer->SetDelegate(&m_delegate);
        }
        m_device.reset(renderer);
        ASSERT_EQ(NPT_SUCCESS, m_upnp.AddDevice(m_device));
        ASSERT_EQ(NPT_SUCCESS, m_upnp.Start());
    }

    PLT_Service* service(const char* type) { return m_device->FindServiceByType(type); }

    // Runs the control point to its end; its output.
    std::string controlPoint(const std::vector<std::string>& args, int* status = nullptr) {
        vyrtest::ChildProcess cp;
        EXPECT_TRUE(m_ns.spawn(cp, vyrtest::controlPointCommand(kUuid, args)));
        int rc = cp.wait(60000);
        if (status != nullptr) {
            *status = rc;
        }
        return cp.output();
    }

    // One control point run for several calls, each "SERVICE ACTION NAME=VALUE ...".
    std::vector<vyrtest::UpnpReply> call(const std::vector<std::string>& calls) {
        std::vector<std::string> args = vyrtest::callArgs(calls);
        std::string out = controlPoint(args);
        auto replies = vyrtest::parseCallReplies(out);
        EXPECT_FALSE(replies.empty()) << out;
        return replies;
    }

    // A subscription running until the test ends; waits for its first events.
    void subscribe(vyrtest::ChildProcess& cp, const std::string& service) {
        ASSERT_TRUE(m_ns.spawn(cp, vyrtest::controlPointCommand(kUuid, {"subscribe", service})));
        ASSERT_TRUE(cp.waitForOutput("event " + service + " LastChange ")) << cp.output();
    }

    vyrtest::TempRoot m_root;
    vyrtest::NetNamespace m_ns;
    vyrtest::ChildProcess m_platform;
    TestDelegate m_delegate;
    PLT_DeviceHostReference m_device;
    PLT_UPnP m_upnp;
};

std::set<std::string> actionsOf(const std::string& output, const std::string& service) {
    std::set<std::string> names;
    std::istringstream lines(output);
    std::string line;
    std::string prefix = "action " + service + " ";
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            names.insert(line.substr(prefix.size()));
        }
    }
    return names;
}

TEST_F(RendererDevice, IsDiscoveredWithTheThreeServicesAndTheirActions) {
    startPlatform(30);
    startDevice();
    vyrtest::ChildProcess cp;
    ASSERT_TRUE(m_ns.spawn(
        cp, vyrtest::controlPointCommandByType("urn:schemas-upnp-org:device:MediaRenderer:1", {"discover"})));
    ASSERT_EQ(0, cp.wait(60000)) << cp.output();
    const std::string out = cp.output();
    EXPECT_NE(std::string::npos, out.find(std::string("device uuid:") + kUuid +
                                          " urn:schemas-upnp-org:device:MediaRenderer:1 Test TV"))
        << out;
    EXPECT_EQ(
        actionsOf(out, kAvt),
        (std::set<std::string>{"GetCurrentTransportActions", "GetDeviceCapabilities", "GetMediaInfo",
                               "GetPositionInfo", "GetTransportInfo", "GetTransportSettings", "Next", "Pause",
                               "Play", "Previous", "Seek", "SetAVTransportURI", "SetPlayMode", "Stop"}));
    EXPECT_EQ(
        actionsOf(out, "urn:schemas-upnp-org:service:ConnectionManager:1"),
        (std::set<std::string>{"GetCurrentConnectionInfo", "GetProtocolInfo", "GetCurrentConnectionIDs"}));
    EXPECT_EQ(actionsOf(out, kRcs),
              (std::set<std::string>{"GetMute", "GetVolume", "GetVolumeDB", "GetVolumeDBRange", "ListPresets",
                                     "SelectPreset", "SetMute", "SetVolume"}));
}

TEST_F(RendererDevice, ActionsReachTheDelegateWithTheirArguments) {
    startPlatform(30);
    startDevice();
    auto replies = call({"RenderingControl GetVolume InstanceID=0 Channel=Master",
                         "AVTransport SetAVTransportURI InstanceID=0 CurrentURI=http://127.0.0.1:8000/a.mp3 "
                         "CurrentURIMetaData=",
                         "AVTransport Play InstanceID=0 Speed=1",
                         "AVTransport Seek InstanceID=0 Unit=REL_TIME Target=00:01:30",
                         "RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=40"});
    ASSERT_EQ(5u, replies.size());
    for (const auto& r : replies) {
        EXPECT_TRUE(r.ok) << r.action << ": " << r.faultCode << " " << r.faultText;
    }
    EXPECT_EQ("42", replies[0].outs["CurrentVolume"]);
    EXPECT_EQ(
        m_delegate.calls.values(),
        (std::vector<std::string>{"GetVolume", "SetAVTransportURI CurrentURI=http://127.0.0.1:8000/a.mp3",
                                  "Play Speed=1", "Seek Target=00:01:30", "SetVolume DesiredVolume=40"}));
}

TEST_F(RendererDevice, BadCallsGetTheirUPnPErrors) {
    startPlatform(30);
    startDevice();
    const struct {
        const char* call;
        int code;
        const char* text;
    } cases[] = {
        {"AVTransport Play InstanceID=1 Speed=1", 718, "Not valid InstanceID"},
        {"AVTransport Stop", 718, "Not valid InstanceID"},
        {"RenderingControl GetMute InstanceID=1 Channel=Master", 702, "Not valid InstanceID"},
        {"RenderingControl SetVolume Channel=Master DesiredVolume=3", 702, "Not valid InstanceID"},
        // Names as the SCPD spells them; GUPnP answers any other itself.
        {"AVTransport NoSuchAction InstanceID=0", 401, "Invalid Action"},
        {"AVTransport play InstanceID=0 Speed=1", 401, "Invalid Action"},
        {"RenderingControl SetVolume InstanceID=0 Channel=Master", 402, "Invalid Args"},
        {"RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=loud", 402, "Invalid Args"},
        {"RenderingControl SetVolume InstanceID=0 Channel=Master DesiredVolume=70000", 402, "Invalid Args"},
        {"RenderingControl SetMute InstanceID=0 Channel=Master DesiredMute=maybe", 402, "Invalid Args"},
    };
    std::vector<std::string> calls;
    for (const auto& c : cases) {
        calls.push_back(c.call);
    }
    auto replies = call(calls);
    ASSERT_EQ(calls.size(), replies.size());
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_FALSE(replies[i].ok) << cases[i].call;
        EXPECT_EQ(cases[i].code, replies[i].faultCode) << cases[i].call;
        EXPECT_EQ(cases[i].text, replies[i].faultText) << cases[i].call;
    }
    EXPECT_TRUE(m_delegate.calls.values().empty()) << "no bad call is dispatched";
}

TEST_F(RendererDevice, WithoutDelegateGetVolumeIsNotImplemented) {
    startPlatform(30);
    startDevice(false);
    auto replies = call({"RenderingControl GetVolume InstanceID=0 Channel=Master"});
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(602, replies[0].faultCode);
    EXPECT_EQ("Optional Action Not Implemented", replies[0].faultText);
}

TEST_F(RendererDevice, UndispatchedActionsAnswerFromTheStateVariables) {
    startPlatform(30);
    startDevice();
    auto replies = call({"AVTransport GetTransportInfo InstanceID=0", "ConnectionManager GetProtocolInfo",
                         "AVTransport GetPositionInfo InstanceID=0"});
    ASSERT_EQ(3u, replies.size());
    EXPECT_TRUE(replies[0].ok);
    EXPECT_EQ((std::map<std::string, std::string>{{"CurrentTransportState", "NO_MEDIA_PRESENT"},
                                                  {"CurrentTransportStatus", "OK"},
                                                  {"CurrentSpeed", "1"}}),
              replies[0].outs);
    EXPECT_EQ("http-get:*:audio/mpeg:DLNA.ORG_PN=MP3", replies[1].outs["Sink"]);
    EXPECT_EQ("", replies[1].outs["Source"]);
    EXPECT_EQ("00:00:00", replies[2].outs["RelTime"]);
    EXPECT_EQ("2147483647", replies[2].outs["AbsCount"]);
    EXPECT_TRUE(m_delegate.calls.values().empty());
}

class RendererInitialVolume : public RendererDevice,
                              public ::testing::WithParamInterface<std::pair<int, std::string>> {};

TEST_P(RendererInitialVolume, ComesFromThePlatformOrIs25) {
    startPlatform(GetParam().first);
    startDevice();
    vyrtest::ChildProcess cp;
    subscribe(cp, "RenderingControl");
    auto events = vyrtest::parseEvents(cp.output(), "RenderingControl", "LastChange");
    ASSERT_FALSE(events.empty());
    const std::string& initial = events.front();
    EXPECT_EQ(0u,
              initial.find("<Event xmlns=\"urn:schemas-upnp-org:metadata-1-0/RCS/\"><InstanceID val=\"0\">"))
        << initial;
    EXPECT_NE(std::string::npos,
              initial.find(std::string("<Volume channel=\"Master\" val=\"") + GetParam().second + "\"/>"))
        << initial;
    EXPECT_NE(std::string::npos, initial.find("<Mute channel=\"Master\" val=\"0\"/>")) << initial;
    EXPECT_NE(std::string::npos, initial.find("<PresetNameList val=\"FactoryDefaults\"/>")) << initial;
    EXPECT_EQ(std::string::npos, initial.find("A_ARG_TYPE")) << initial;
}

INSTANTIATE_TEST_SUITE_P(Volumes, RendererInitialVolume,
                         ::testing::Values(std::make_pair(0, "25"), std::make_pair(30, "30")));

TEST_F(RendererDevice, StateChangesAreNotifiedAsLastChange) {
    startPlatform(30);
    startDevice();
    vyrtest::ChildProcess cp;
    subscribe(cp, "AVTransport");
    auto initial = vyrtest::parseEvents(cp.output(), "AVTransport", "LastChange");
    ASSERT_FALSE(initial.empty());
    EXPECT_NE(std::string::npos, initial.front().find("<TransportState val=\"NO_MEDIA_PRESENT\"/>"));

    PLT_Service* avt = service(kAvt);
    ASSERT_NE(nullptr, avt);
    // Each event holds only what changed, values escaped.
    const std::string head = "<Event xmlns=\"urn:schemas-upnp-org:metadata-1-0/AVT/\"><InstanceID val=\"0\">";
    const std::string tail = "</InstanceID></Event>";
    ASSERT_EQ(NPT_SUCCESS, avt->SetStateVariable("TransportState", "PLAYING"));
    const std::string playing =
        "event AVTransport LastChange " + head + "<TransportState val=\"PLAYING\"/>" + tail + "\n";
    EXPECT_TRUE(cp.waitForOutput(playing)) << cp.output();
    ASSERT_EQ(NPT_SUCCESS, avt->SetStateVariable("AVTransportURI", "http://127.0.0.1/a&b.mp3"));
    const std::string uri = "event AVTransport LastChange " + head +
                            "<AVTransportURI val=\"http://127.0.0.1/a&amp;b.mp3\"/>" + tail + "\n";
    EXPECT_TRUE(cp.waitForOutput(uri)) << cp.output();
    NPT_String value;
    ASSERT_EQ(NPT_SUCCESS, avt->GetStateVariableValue("TransportState", value));
    EXPECT_EQ(std::string("PLAYING"), value.GetChars());
}

TEST_F(RendererDevice, StateChangesDoNotWaitForABusyUPnPThread) {
    startPlatform(30);
    startDevice();
    vyrtest::ChildProcess events;
    subscribe(events, "AVTransport");
    m_delegate.blockStop = true;
    vyrtest::ChildProcess stop;
    ASSERT_TRUE(m_ns.spawn(
        stop, vyrtest::controlPointCommand(kUuid, {"call", "AVTransport", "Stop", "InstanceID=0"})));
    ASSERT_TRUE(m_delegate.stopEntered.wait()) << stop.output();

    // The UPnP thread is inside Stop: a setter on another thread still returns.
    vyrtest::Gate set;
    std::thread setter([&] {
        service(kAvt)->SetStateVariable("TransportState", "STOPPED");
        set.open();
    });
    EXPECT_TRUE(set.wait());
    m_delegate.stopRelease.open();
    setter.join();
    ASSERT_EQ(0, stop.wait(60000)) << stop.output();
    EXPECT_TRUE(events.waitForOutput("<TransportState val=\"STOPPED\"/>")) << events.output();
}

// Every inet socket of this process is one the namespace knows.
TEST_F(RendererDevice, BindsNothingOutsideTheNamespace) {
    startPlatform(30);
    startDevice();
    ASSERT_FALSE(call({"AVTransport GetTransportInfo InstanceID=0"}).empty());

    std::set<std::string> inside;
    for (const char* table : {"tcp", "tcp6", "udp", "udp6"}) {
        std::ifstream in("/proc/" + std::to_string(m_ns.pid()) + "/net/" + table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string w;
            for (int i = 0; i < 10 && words >> w; ++i) {
            }
            inside.insert(w);  // the 10th column is the inode
        }
    }
    std::vector<std::string> sockets;
    std::string out;
    ASSERT_EQ(0, vyrtest::runToEnd({"sh", "-c", "ls -l /proc/" + std::to_string(::getpid()) + "/fd"}, &out));
    std::istringstream lines(out);
    std::string line;
    size_t inet = 0;
    while (std::getline(lines, line)) {
        size_t at = line.find("socket:[");
        if (at == std::string::npos) {
            continue;
        }
        std::string inode = line.substr(at + 8, line.find(']', at) - at - 8);
        if (inside.count(inode) != 0) {
            ++inet;
            continue;
        }
        // Not in the namespace's tables: must be no inet socket at all (Unix, netlink).
        std::ifstream unixTable("/proc/net/unix");
        std::string all((std::istreambuf_iterator<char>(unixTable)), std::istreambuf_iterator<char>());
        std::ifstream netlinkTable("/proc/net/netlink");
        all.append((std::istreambuf_iterator<char>(netlinkTable)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, all.find(" " + inode))
            << "socket " << inode << " is outside the namespace";
    }
    EXPECT_GT(inet, 1u) << "the device's SSDP and HTTP sockets are in the namespace";
}

}  // namespace
