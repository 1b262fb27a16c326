// The DVB backend and the broadcast lease against a recording "VyrTvService"
// in another process, and filter data through the shared-memory segment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "BroadcastLease.h"
#include "ShmMsg.h"
#include "VyrDvbBackend.h"
#include "vewd_support.h"
#include "vyrtest/process.h"

using UVA::VyrDvbBackend;
using vewdtest::Client;

namespace {

// The recording TV service: started before the first request of the process.
class TvService {
public:
    TvService() {
        ok = peer.start({vyrtest::builtProgram("debug_recording_peer"), "VyrTvService"}, {}, true, true) &&
             peer.waitForOutput("ready VyrTvService\n");
    }
    // Invoke lines the service printed since the last call ("cmd=0x19001 args=0 1 1 256").
    // Requests are answered after their line is written, so a returned call's line is there.
    std::vector<std::string> taken() {
        std::vector<std::string> out;
        const std::string& text = peer.output();
        const std::string tag = "INVOKE code=1 token=android.ITvService ";
        size_t pos = m_seen;
        while ((pos = text.find(tag, pos)) != std::string::npos) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) {
                break;
            }
            out.push_back(text.substr(pos + tag.size(), end - pos - tag.size()));
            pos = end;
            m_seen = end;
        }
        return out;
    }
    // Waits for the k-th invoke line of the whole run to be complete.
    bool waitTotal(size_t k) {
        return peer.waitForOutputWhere([&](const std::string& text) {
            size_t n = 0;
            for (size_t p = 0; (p = text.find("INVOKE ", p)) != std::string::npos &&
                               text.find('\n', p) != std::string::npos;
                 ++p) {
                ++n;
            }
            return n >= k;
        });
    }
    bool result(const char* cmd, int value) {
        std::string line = std::string("result ") + cmd + " " + std::to_string(value) + "\n";
        std::ostringstream want;
        want << "set " << cmd << " " << value << "\n";
        return peer.writeStdin(line) && peer.waitForOutput(want.str());
    }
    vyrtest::ChildProcess peer;
    bool ok = false;

private:
    size_t m_seen = 0;
};

using Lines = std::vector<std::string>;

class DvbBackend : public ::testing::Test {
protected:
    void SetUp() override {
        vewdtest::loadStations();
        ASSERT_TRUE(tv.ok);
        backend.reset(new VyrDvbBackend(&client));
        EXPECT_EQ(tv.taken(), Lines{"cmd=0x18009 args=524288"});
    }
    void TearDown() override {
        backend.reset();
        EXPECT_EQ(tv.taken(), Lines{"cmd=0x1800a args="});
    }
    PidFilterRequestResultEvent* lastResult() {
        std::vector<vewdtest::Event> v = client.events.values();
        return v.empty() ? nullptr : v.back().as<PidFilterRequestResultEvent>();
    }

    TvService tv;
    vewdtest::Traces traces;
    Client client;
    std::unique_ptr<VyrDvbBackend> backend;
};

std::string filter(const char* cmd, std::vector<int> args) {
    std::string s = std::string("cmd=") + cmd + " args=";
    for (size_t i = 0; i < args.size(); ++i) {
        s += (i ? " " : "") + std::to_string(args[i]);
    }
    return s;
}

TEST_F(DvbBackend, FilterSlots) {
    EXPECT_EQ(backend->startPidFilter(0x100), UVA_OK);
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->pid, 0x100);
    EXPECT_TRUE(lastResult()->ok);
    EXPECT_EQ(backend->startPidFilter(0x100), UVA_OK);
    EXPECT_EQ(backend->startPidFilter(0x101), UVA_OK);
    EXPECT_EQ(tv.taken(), (Lines{filter("0x19001", {0, 1, 1, 256}), filter("0x19001", {1, 1, 1, 256}),
                                 filter("0x19001", {2, 1, 1, 257})}));

    // One stop frees both slots of the pid and names the higher one.
    EXPECT_EQ(backend->stopPidFilter(0x100), UVA_OK);
    EXPECT_EQ(tv.taken(), Lines{filter("0x19002", {1, 1, 4})});
    size_t events = client.events.size();
    EXPECT_EQ(backend->stopPidFilter(0x100), UVA_ERROR);
    EXPECT_EQ(backend->stopPidFilter(0x999), UVA_ERROR);
    EXPECT_TRUE(tv.taken().empty());
    EXPECT_EQ(client.events.size(), events);

    // The freed slots are taken again lowest first, up to 32.
    for (int pid = 0x200; pid < 0x200 + 31; ++pid) {
        EXPECT_EQ(backend->startPidFilter(static_cast<unsigned short>(pid)), UVA_OK);
    }
    Lines starts = tv.taken();
    ASSERT_EQ(starts.size(), 31u);
    EXPECT_EQ(starts[0], filter("0x19001", {0, 1, 1, 0x200}));
    EXPECT_EQ(starts[1], filter("0x19001", {1, 1, 1, 0x201}));
    EXPECT_EQ(starts[30], filter("0x19001", {31, 1, 1, 0x200 + 30}));
    EXPECT_EQ(backend->startPidFilter(0x300), UVA_ERROR);
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->pid, 0x300);
    EXPECT_FALSE(lastResult()->ok);
    EXPECT_TRUE(tv.taken().empty());
    for (const auto& e : client.events.values()) {
        EXPECT_EQ(e.thread, std::this_thread::get_id());
    }
}

TEST_F(DvbBackend, FailedStartKeepsItsSlot) {
    ASSERT_TRUE(tv.result("0x19001", -1));
    EXPECT_EQ(backend->startPidFilter(0x44), UVA_ERROR);
    EXPECT_EQ(client.events.size(), 0u);
    EXPECT_TRUE(traces.has("]rc(-1) != 0. Maybe MP's path is changed, but you still use the old path!\n"));
    EXPECT_TRUE(traces.has("E/DvbBackend::[startPidFilter "));
    ASSERT_TRUE(tv.result("0x19001", 0));
    EXPECT_EQ(backend->startPidFilter(0x45), UVA_OK);
    EXPECT_EQ(tv.taken(), (Lines{filter("0x19001", {0, 1, 1, 0x44}), filter("0x19001", {1, 1, 1, 0x45})}));

    // The failed pid's slot is freed by its stop, which is sent.
    EXPECT_EQ(backend->stopPidFilter(0x44), UVA_OK);
    ASSERT_TRUE(tv.result("0x19002", 7));
    EXPECT_EQ(backend->stopPidFilter(0x45), UVA_ERROR);
    EXPECT_EQ(tv.taken(), (Lines{filter("0x19002", {0, 1, 4}), filter("0x19002", {1, 1, 4})}));
    EXPECT_TRUE(traces.has("]rc(7) != 0. Maybe MP's path"));
    EXPECT_TRUE(traces.has("E/DvbBackend::[stopPidFilter "));
    EXPECT_TRUE(traces.has("]You have to stop/close filters and release/reserve demux.\n"));
}

TEST_F(DvbBackend, BroadcastLease) {
    OnBroadcastResourceGranted();
    OnBroadcastResourceReleaseRequested();
    EXPECT_EQ(tv.taken(), (Lines{"cmd=0x19003 args=524288", "cmd=0x19004 args="}));
    EXPECT_TRUE(traces.has("I/DvbBackend::[OnBroadcastResourceGranted "));
    EXPECT_TRUE(traces.has("]Broadcast resource received"));
    EXPECT_TRUE(traces.has("]Broadcast Resource release started\n"));
    ASSERT_TRUE(tv.result("0x19003", 2));
    ASSERT_TRUE(tv.result("0x19004", -4));
    OnBroadcastResourceGranted();
    OnBroadcastResourceReleaseRequested();
    EXPECT_EQ(tv.taken().size(), 2u);
    EXPECT_TRUE(traces.has("]rc(2) != 0.\n"));
    EXPECT_TRUE(traces.has("]rc(-4) != 0.\n"));
    SShmMsgDataHead head = {};
    head.enType = MW3TH_TS_BLOCK;
    head.filter.handle = 0x1f;
    HbbtvFilterDataCallBack(head, nullptr, 5, nullptr);
    EXPECT_TRUE(traces.has("]filterid 0x1f,  type 1, Length 5\n"));
    EXPECT_EQ(client.events.size(), 0u);
}

TEST_F(DvbBackend, CurrentServiceAndTuner) {
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    STvProgDetailInfo info = {};
    info.originalNetworkId = 1;
    info.transportstreamId = 2;
    info.serviceId = 3;
    player->ScriptPlaying(info);
    std::string ccid;
    EXPECT_EQ(backend->getCcid(ccid), UVA_OK);
    EXPECT_EQ(ccid, "ccid:1:2:3");
    unsigned short onid = 0, tsid = 0, sid = 0;
    EXPECT_EQ(backend->getDvbTriplet(onid, tsid, sid), UVA_OK);
    EXPECT_EQ(onid, 1);
    EXPECT_EQ(tsid, 2);
    EXPECT_EQ(sid, 3);

    player->ScriptPlaying(info, -9);
    ccid = "kept";
    EXPECT_EQ(backend->getCcid(ccid), UVA_ERROR);
    EXPECT_EQ(ccid, "kept");
    EXPECT_EQ(backend->getDvbTriplet(onid, tsid, sid), UVA_ERROR);
    EXPECT_TRUE(traces.has("]GetPlayingProgInfo fail=-9 \n"));

    UVADvbBackend::TunerState state = UVADvbBackend::UNKNOWN;
    player->ScriptSignal({1, 70, 50, 0, 0});
    EXPECT_EQ(backend->getTunerState(state), UVA_OK);
    EXPECT_EQ(state, UVADvbBackend::LOCKED);
    player->ScriptSignal({0, 70, 50, 0, 0});
    EXPECT_EQ(backend->getTunerState(state), UVA_OK);
    EXPECT_EQ(state, UVADvbBackend::UNLOCKED);
    player->ScriptSignal({1, 70, 50, 0, 0}, -3);
    EXPECT_EQ(backend->getTunerState(state), UVA_ERROR);
    EXPECT_EQ(state, UVADvbBackend::UNLOCKED);

    bool bouquet = true;
    unsigned short bouquetId = 9;
    long long time = 5;
    EXPECT_EQ(backend->getBouquet(bouquet, bouquetId), UVA_OK);
    EXPECT_EQ(backend->getDvbTime(time), UVA_OK);
    EXPECT_TRUE(bouquet);
    EXPECT_EQ(bouquetId, 9);
    EXPECT_EQ(time, 5);
}

TEST_F(DvbBackend, ServiceList) {
    std::vector<UVADvbBackend::ServiceDetails> list;
    ASSERT_EQ(backend->getServiceList(list), UVA_OK);
    ASSERT_EQ(list.size(), 3u);
    struct Want {
        unsigned short onid, tsid, sid, type;
        const char* name;
        const char* ccid;
    } want[] = {{1, 2, 3, 12, "One", "ccid:1:2:3"},
                {1, 2, 4, 12, "Two", "ccid:1:2:4"},
                {10, 20, 30, 10, "Radio A", "ccid:10:20:30"}};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].original_network_id, want[i].onid);
        EXPECT_EQ(list[i].transport_stream_id, want[i].tsid);
        EXPECT_EQ(list[i].service_id, want[i].sid);
        EXPECT_EQ(list[i].type_id, want[i].type);
        EXPECT_EQ(list[i].service_name, want[i].name);
        EXPECT_EQ(list[i].ccid, want[i].ccid);
        EXPECT_TRUE(list[i].epg_service_ccid.empty());
    }
    CStationTable::Instance()->FailNetworkNumbers(-6);
    std::vector<UVADvbBackend::ServiceDetails> none;
    EXPECT_EQ(backend->getServiceList(none), UVA_ERROR);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(traces.has("]GetNetworkCount  fail = -6\n"));
}

std::vector<uint8_t> block(EShmMsgDataType type, uint16_t pid, uint32_t length, std::vector<uint8_t> bytes) {
    SShmMsgDataHead head = {};
    head.enType = type;
    head.filter.handle = 0x77;
    head.filter.pid = pid;
    std::vector<uint8_t> out(sizeof head + 4 + bytes.size());
    std::memcpy(out.data(), &head, sizeof head);
    std::memcpy(out.data() + sizeof head, &length, 4);
    std::copy(bytes.begin(), bytes.end(), out.begin() + sizeof head + 4);
    return out;
}

TEST_F(DvbBackend, FilterDataBlocks) {
    // The segment is a file of the private runtime directory.
    struct stat st;
    std::string segment = std::string(std::getenv("VYR_RUNTIME_DIR")) + "/shm/shmmgr_3thmw";
    ASSERT_EQ(::stat(segment.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 120320);

    CShmMsgSrc writer;
    ASSERT_EQ(writer.Init("/shmmgr_3thmw"), 0);
    auto data = [&](size_t i) { return client.at<PidFilterDataEvent>(i); };

    std::vector<uint8_t> raw = block(MW3TH_TS_BLOCK, 0x123, 3, {1, 2, 3});
    ASSERT_TRUE(writer.WriteRaw(raw, static_cast<uint32_t>(raw.size())));
    ASSERT_EQ(client.events.size(), 1u);  // delivered before the block counts as taken
    ASSERT_NE(data(0), nullptr);
    EXPECT_EQ(data(0)->pid, 0x123);
    EXPECT_EQ(data(0)->data, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_NE(client.events.values()[0].thread, std::this_thread::get_id());

    SShmMsgDataHead head = {};
    head.enType = MW3TH_TS_BLOCK;
    head.filter.pid = 0x124;
    ASSERT_TRUE(writer.Write(head, nullptr, 0));
    ASSERT_EQ(client.events.size(), 2u);
    ASSERT_NE(data(1), nullptr);
    EXPECT_EQ(data(1)->pid, 0x124);
    EXPECT_TRUE(data(1)->data.empty());

    // A full segment's worth of data.
    std::vector<uint8_t> big(120320 - kShmControlBytes - sizeof(SShmMsgDataHead) - 4, 0xAB);
    ASSERT_TRUE(writer.Write(head, big.data(), static_cast<unsigned int>(big.size())));
    ASSERT_EQ(client.events.size(), 3u);
    ASSERT_NE(data(2), nullptr);
    EXPECT_EQ(data(2)->data.size(), big.size());

    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t committed;
    } bad[] = {
        {"section", block(MW3TH_SECTION_BLOCK, 1, 2, {9, 9}), 26},
        {"pes", block(MW3TH_PES_BLOCK, 1, 2, {9, 9}), 26},
        {"other", block(OTHER_BLOCK, 1, 0, {}), 24},
        {"length past what was committed", block(MW3TH_TS_BLOCK, 1, 100, std::vector<uint8_t>(10, 5)), 30},
        {"length past the segment", block(MW3TH_TS_BLOCK, 1, 0xFFFFFFF0u, {}), 24},
        {"commit past the segment", block(MW3TH_TS_BLOCK, 1, 4, {1, 2, 3, 4}), 120320},
        {"commit shorter than a head", block(MW3TH_TS_BLOCK, 1, 0, {}), 10},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(writer.WriteRaw(b.bytes, b.committed));
        EXPECT_EQ(client.events.size(), 3u);
    }
    EXPECT_TRUE(traces.has("]filterid 0x77,  type 2, Length 2\n"));

    // The receiver still delivers afterwards.
    ASSERT_TRUE(writer.Write(head, big.data(), 1));
    EXPECT_EQ(client.events.size(), 4u);
}

// Its own process: no TV service is published.
TEST(DvbBackendAlone, NoTvService) {
    vewdtest::loadStations();
    vewdtest::Traces traces;
    Client client;
    {
        VyrDvbBackend backend(&client);
        EXPECT_TRUE(traces.has("]rc(-32) != 0. tvserver Platform init fail !\n"));
        EXPECT_EQ(backend.startPidFilter(0x10), UVA_ERROR);
        EXPECT_EQ(client.events.size(), 0u);
        EXPECT_EQ(backend.stopPidFilter(0x10), UVA_ERROR);
    }
    EXPECT_TRUE(traces.has("]rc(-32) != 0. tvserver Platform terminate fail !\n"));
}

// Blocks keep coming while backends come and go; DeInit joins the receiver
// first, so no callback reaches a destroyed backend.
TEST(DvbBackendLife, BlocksDuringDestruction) {
    vewdtest::loadStations();
    for (int round = 0; round < 10; ++round) {
        Client client;
        std::unique_ptr<VyrDvbBackend> backend(new VyrDvbBackend(&client));
        CShmMsgSrc writer;
        ASSERT_EQ(writer.Init("/shmmgr_3thmw"), 0);
        std::atomic<bool> stop{false};
        std::thread feeder([&] {
            SShmMsgDataHead head = {};
            head.enType = MW3TH_TS_BLOCK;
            uint8_t bytes[64] = {};
            while (!stop && writer.Write(head, bytes, sizeof bytes, 2000)) {
            }
        });
        EXPECT_TRUE(client.events.waitCount(1));
        backend.reset();
        stop = true;
        feeder.join();
    }
}

}  // namespace
