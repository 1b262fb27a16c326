#include "a2dp_fixture.h"

#include <cstring>

#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"

namespace a2dptest {

namespace {
Harness g_harness;

std::string joined(const std::vector<std::string>& argv) {
    std::string s;
    for (const auto& a : argv) s += (s.empty() ? "" : " ") + a;
    return s;
}
}  // namespace

Harness& harness() {
    return g_harness;
}

void Harness::answer(const std::string& command, int status, const std::string& output) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_answers[command] = {status, output};
}

void Harness::install() {
    vyrhost::setRunHook([this](const std::vector<std::string>& argv, const vyrhost::RunOptions& o) {
        std::string command = joined(argv);
        runs.add({command, o.output != nullptr, o.captureStderr});
        events.add("run:" + command);
        Answer a{127, ""};
        {
            std::lock_guard<std::mutex> lk(m_lock);
            auto it = m_answers.find(command);
            if (it != m_answers.end()) a = it->second;
        }
        if (o.output) *o.output += a.output;
        return a.status;
    });
    vyrhost::setSleepHook([this](uint64_t us) { sleepsUs.add(us); });
    audiostandin::onHalParameters([this](const std::string& kv) { params.add(kv); });
    audiostandin::onA2dpCall([this](const std::string& name) { events.add("a2dp:" + name); });
    audiostandin::onPcmBlock([this](const audiostandin::PcmBlock& b) {
        if (b.bytes > 0) blocks.add(b);
    });
    audiostandin::onPcmBlocked([this] { pcmBlocked.open(); });
    audiostandin::onConnectionDelivered([this](int event) { delivered.add(event); });
}

std::string processList(const std::vector<std::string>& lines) {
    std::string text =
        "UID          PID    PPID  C STIME TTY          TIME CMD\n"
        "root           1       0  0 10:00 ?        00:00:01 /sbin/init a2dp-sink a2dp-source\n"
        "root         301       1  0 10:00 ?        00:00:00 /usr/sbin/bluetoothd -n\n";
    for (const auto& l : lines) text += "root         812       1  0 10:01 ?        00:00:00 " + l + "\n";
    return text;
}

void A2dpTest::SetUp() {
    harness().answer("ps -ef", 0, processList({}));
    harness().install();
}

std::vector<std::string> A2dpTest::commands() {
    std::vector<std::string> out;
    for (const CommandRun& r : harness().runs.values()) out.push_back(r.command);
    return out;
}

void A2dpTest::startCapturing(size_t size) {
    const std::string kv = "cap_buffer=blu_capture," + std::to_string(size);
    size_t before = harness().params.size();
    ASSERT_TRUE(control().startCapture());
    ASSERT_TRUE(harness().params.waitUntil([&](const std::vector<std::string>& v) {
        for (size_t i = before; i < v.size(); ++i)
            if (v[i] == kv) return true;
        return false;
    })) << kv;
    ASSERT_EQ(audiostandin::ringSize("blu_capture"), size);
}

std::vector<audiostandin::PcmBlock> A2dpTest::writeBytesAndWait(const std::vector<uint8_t>& bytes,
                                                                size_t expected) {
    size_t first = harness().blocks.size();
    EXPECT_TRUE(audiostandin::ringWrite("blu_capture", bytes.data(), bytes.size()));
    EXPECT_TRUE(harness().blocks.waitUntil([&](const std::vector<audiostandin::PcmBlock>& v) {
        size_t sent = 0;
        for (size_t i = first; i < v.size(); ++i) sent += static_cast<size_t>(v[i].bytes);
        return sent >= expected;
    })) << "waiting for "
        << expected << " bytes";
    std::vector<audiostandin::PcmBlock> all = harness().blocks.values();
    return std::vector<audiostandin::PcmBlock>(all.begin() + static_cast<long>(first), all.end());
}

std::vector<audiostandin::PcmBlock> A2dpTest::writeAndWait(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return writeBytesAndWait(bytes, bytes.size());
}

void A2dpTest::sourceVolume(int volume) {
    control().connect(true, "11:22:33:44:55:66");
    ASSERT_TRUE(control().streamOutVolume(volume));
}

bool insideRing(const audiostandin::PcmBlock& block) {
    const uint8_t* ring = audiostandin::ringData("blu_capture");
    size_t size = audiostandin::ringSize("blu_capture");
    const uint8_t* p = static_cast<const uint8_t*>(block.address);
    return ring && p >= ring && block.bytes >= 0 && p + block.bytes <= ring + size;
}

}  // namespace a2dptest
