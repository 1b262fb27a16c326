// The voice-remote input on fake hidraw nodes, with the recognizer on the
// scripted speech backend. Each case runs as its own process.
#include <cmath>

#include "QuorinClient.h"
#include "fake_hidraw.h"
#include "speech_fixture.h"
#include "vox_fixture.h"
#include "vyrtest/capture.h"

using quorin::service::ble_audio_device;
using quorin::service::bleAudioService;

namespace {

constexpr uint16_t kType1Vendor = 0x2B54, kType1Product = 0x1600;
constexpr uint16_t kType2Vendor = 0x1B54, kType2Product = 0x1601;

std::vector<uint8_t> audioReport(uint8_t id, size_t payload, uint8_t fill = 0x37) {
    std::vector<uint8_t> r(payload + 1, fill);
    r[0] = id;
    return r;
}

const std::vector<uint8_t> kAudioKey = {1, 0x21, 2, 0, 0, 0};

class BleAudioTest : public voxtest::SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        ble().setPcmCallback([rec = m_pcm](char* data, int len) {
            auto* s = reinterpret_cast<int16_t*>(data);
            rec->add(std::vector<int16_t>(s, s + len / 2));
        });
    }
    void TearDown() override {
        ble().audioStop();
        ble().remoteConnected = false;
        ble().setPcmCallback(nullptr);
        SpeechTest::TearDown();
    }
    static bleAudioService& ble() { return bleAudioService::Instance(); }
    void startCapture() {
        ble().remoteConnected = true;
        ASSERT_TRUE(ble().audioStart());
    }
    // The n-th decoded block (1-based).
    std::vector<int16_t> block(size_t n) {
        EXPECT_TRUE(pcm.waitCount(n));
        auto all = pcm.values();
        return all.size() >= n ? all[n - 1] : std::vector<int16_t>();
    }

    voxtest::FakeHidraw nodes{root};
    std::shared_ptr<vyrtest::Recorder<std::vector<int16_t>>> m_pcm =
        std::make_shared<vyrtest::Recorder<std::vector<int16_t>>>();
    vyrtest::Recorder<std::vector<int16_t>>& pcm = *m_pcm;
};

TEST(BleAdpcm, SamplesPerPayloadByVendorType) {
    const struct {
        int vendorType;
        int samples;
    } cases[] = {{1, 116}, {2, 58}};
    uint8_t payload[29];
    for (int i = 0; i < 29; ++i) {
        payload[i] = static_cast<uint8_t>(i * 37);
    }
    for (const auto& c : cases) {
        ble_audio_device dev;
        dev.vendorType = c.vendorType;
        int16_t out[320];
        EXPECT_EQ(c.samples, quorin::service::bleAdpcmDecode(&dev, payload, 29, out)) << c.vendorType;
    }
}

TEST(BleAdpcm, DecodesWhatAnImaEncoderWrote) {
    std::vector<int16_t> tone(400);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 300 * i / 16000.0));
    }
    voxtest::ImaEncoder enc;
    ble_audio_device dev;
    dev.vendorType = 2;
    std::vector<int16_t> decoded;
    for (const auto& r : enc.reports(tone)) {
        int16_t out[320];
        int n = quorin::service::bleAdpcmDecode(&dev, r.data() + 1, static_cast<int>(r.size() - 1), out);
        decoded.insert(decoded.end(), out, out + n);
    }
    ASSERT_EQ(tone.size(), decoded.size());
    double err = 0;
    for (size_t i = 100; i < tone.size(); ++i) {  // past the step adaptation
        err += std::abs(tone[i] - decoded[i]);
    }
    EXPECT_LT(err / 300, 200.0);
    // Vendor type 1: a midpoint before each decoded sample.
    ble_audio_device dev1;
    dev1.vendorType = 1;
    const uint8_t payload[2] = {0x44, 0x44};
    int16_t out[8];
    ASSERT_EQ(8, quorin::service::bleAdpcmDecode(&dev1, payload, 2, out));
    for (int i = 0; i < 8; i += 2) {
        int16_t prev = i == 0 ? 0 : out[i - 1];
        EXPECT_EQ(static_cast<int16_t>(prev + (out[i + 1] - prev) / 2), out[i]) << i;
    }
}

TEST_F(BleAudioTest, ThirtyByteReportGivesSamplesByRemoteType) {
    const struct {
        uint16_t vendor, product;
        size_t samples;
    } cases[] = {
        {kType1Vendor, kType1Product, 116}, {0x0525, 0x0001, 116}, {kType2Vendor, kType2Product, 58}};
    int n = 0;
    for (const auto& c : cases) {
        nodes.add(n, c.vendor, c.product);
        startCapture();
        ASSERT_TRUE(nodes.send(n, audioReport(2, 29)));
        EXPECT_EQ(c.samples, block(static_cast<size_t>(n + 1)).size()) << std::hex << c.vendor;
        ASSERT_TRUE(ble().audioStop());
        nodes.remove(n);
        ++n;
    }
    // The capture files: payloads and PCM of the last thread only.
    EXPECT_EQ(29u, root.read("/data/adpcm_audio_20250722_02.pcm").size());
    EXPECT_EQ(58u * 2, root.read("/data/pcm_audio_20250722_02.pcm").size());
}

TEST_F(BleAudioTest, DecoderResetsOnAudioKeyAndOnTypeChange) {
    nodes.add(0, kType2Vendor, kType2Product);
    startCapture();
    auto report = audioReport(2, 20, 0x73);
    ASSERT_TRUE(nodes.send(0, report));
    auto first = block(1);
    ASSERT_TRUE(nodes.send(0, report));
    EXPECT_NE(first, block(2));  // the state carries over
    ASSERT_TRUE(nodes.send(0, kAudioKey));
    ASSERT_TRUE(nodes.send(0, report));
    EXPECT_EQ(first, block(3));  // same type, reset by the audio key
    ASSERT_TRUE(nodes.send(0, report));
    auto carried = block(4);
    auto type1 = audioReport(5, 20);
    type1[1] = 0x18;
    ASSERT_TRUE(nodes.send(0, type1));  // decoder 1: recorded, not decoded
    ASSERT_TRUE(nodes.send(0, report));
    EXPECT_EQ(first, block(5));  // back from 5 to 2: reset
    EXPECT_NE(first, carried);
    EXPECT_EQ(5u, pcm.size());
}

TEST_F(BleAudioTest, OversizedReportIsDroppedWithOneLine) {
    nodes.add(0, kType2Vendor, kType2Product);
    vyrtest::CaptureOutput cap;
    startCapture();
    ASSERT_TRUE(nodes.send(0, audioReport(2, 41)));  // 42 bytes
    ASSERT_TRUE(nodes.send(0, audioReport(2, 40)));  // 41 bytes: the largest taken
    EXPECT_EQ(80u, block(1).size());
    ASSERT_TRUE(ble().audioStop());
    std::string err = cap.err();
    size_t lines = 0;
    for (size_t at = err.find("drop audio report of 42 bytes"); at != std::string::npos;
         at = err.find("drop audio report", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(1u, lines) << err;
    EXPECT_EQ(1u, pcm.size());
}

TEST_F(BleAudioTest, UnsupportedRemoteIsSkipped) {
    nodes.add(0, 0x1234, 0x5678);
    nodes.add(1, kType2Vendor, kType2Product);
    vyrtest::CaptureOutput cap;
    startCapture();
    EXPECT_FALSE(ble().audioStart());  // a second start starts nothing
    ASSERT_TRUE(nodes.send(1, audioReport(2, 20)));
    EXPECT_EQ(40u, block(1).size());
    ASSERT_TRUE(ble().audioStop());
    EXPECT_NE(cap.err().find("unsupport bt ble device:[vid=0x1234,pid=0x5678,]"), std::string::npos);
    EXPECT_EQ(1, nodes.opens(1));
}

TEST_F(BleAudioTest, RemovedNodeLeadsToARescanAndAWaitForANewOne) {
    nodes.add(0, kType2Vendor, kType2Product);
    nodes.add(3, 0x1234, 0x5678);  // unsupported: opened by every full scan
    vyrtest::CaptureOutput cap;
    startCapture();
    ASSERT_TRUE(nodes.send(0, audioReport(2, 20)));
    block(1);
    EXPECT_EQ(0, nodes.opens(3));
    nodes.remove(0);
    ASSERT_TRUE(nodes.waitOpened(3, 1));  // the rescan found nothing
    // Something else appears first, then the remote comes back on another node.
    root.write("/dev/input-event0", "");
    nodes.add(7, kType2Vendor, kType2Product);
    ASSERT_TRUE(nodes.send(7, audioReport(2, 20)));
    EXPECT_EQ(40u, block(2).size());
    ASSERT_TRUE(ble().audioStop());
    std::string err = cap.err();
    EXPECT_NE(err.find("read error receive len is"), std::string::npos) << err;
    EXPECT_NE(err.find("wait for hidraw dev node"), std::string::npos) << err;
    EXPECT_NE(err.find("hidraw7 creat"), std::string::npos) << err;
}

TEST_F(BleAudioTest, StartWithoutRemoteStillAnswersTrueAndStopJoins) {
    startCapture();  // no node at all: waits for one
    EXPECT_TRUE(ble().audioStarted);
    EXPECT_TRUE(ble().audioStop());
    EXPECT_FALSE(ble().audioStarted);
    EXPECT_FALSE(ble().device);
    EXPECT_FALSE(ble().audioStop());
    ble().remoteConnected = false;
    EXPECT_FALSE(ble().audioStart());  // no remote connected
}

TEST_F(BleAudioTest, ConnectConfiguresBluetoothAndStartsCapture) {
    startRecognizer();
    ASSERT_EQ(quorin::service::BLUETOOTH, recognizer()->deviceType());
    nodes.add(0, kType2Vendor, kType2Product);
    Json::Value none;
    bleAudioService::onBtEventCallback(bleAudioService::BLE_BT_CONNECT, none);
    EXPECT_TRUE(ble().remoteConnected);
    EXPECT_TRUE(ble().audioStarted);
    bleAudioService::onBtEventCallback(bleAudioService::BLE_BT_DISCONNECT, none);
    EXPECT_FALSE(ble().remoteConnected);
    EXPECT_FALSE(ble().audioStarted);
    EXPECT_FALSE(ble().device);
}

TEST_F(BleAudioTest, ConnectOnlySetsTheFlagWhileAUsbMicrophoneIsTheSource) {
    vyrtest::writeSoundCard(root, {});
    startRecognizer();
    ASSERT_EQ(quorin::service::USB_DONGLE, recognizer()->deviceType());
    Json::Value none;
    bleAudioService::onBtEventCallback(bleAudioService::BLE_BT_CONNECT, none);
    EXPECT_TRUE(ble().remoteConnected);
    EXPECT_FALSE(ble().audioStarted);
    EXPECT_EQ(quorin::service::USB_DONGLE, recognizer()->deviceType());
    EXPECT_EQ(1, vyrspeech::scripted::record().fromConfigCalls);
}

class BleInitTest : public BleAudioTest {
protected:
    void startPlatform(const std::string& state) {
        root.write("/data/quorin/platform.json", state);
        platform = std::make_unique<voxtest::Platform>();
        ASSERT_TRUE(voxtest::waitService("quorin.platform"));
        ASSERT_TRUE(pemora::ipc::QuorinClient::getInstance().init());
    }
    std::unique_ptr<voxtest::Platform> platform;
};

TEST_F(BleInitTest, PicksUpARemoteConnectedBeforeTheStart) {
    startPlatform(R"({"btInfo": {"connected": true, "deviceType": "remote"}})");
    EXPECT_TRUE(ble().init());
    EXPECT_TRUE(ble().remoteConnected);
    EXPECT_TRUE(ble().audioStarted);
    EXPECT_EQ(quorin::service::BLUETOOTH, recognizer()->deviceType());
}

TEST_F(BleInitTest, OtherDeviceKindIsNotARemote) {
    startPlatform(R"({"btInfo": {"connected": true, "deviceType": "headset"}})");
    EXPECT_TRUE(ble().init());
    EXPECT_FALSE(ble().remoteConnected);
    EXPECT_FALSE(ble().audioStarted);
}

TEST_F(BleInitTest, FailingBtInfoAnswersFalse) {
    startPlatform(R"({"btInfo": null})");
    EXPECT_FALSE(ble().init());
    EXPECT_FALSE(ble().audioStarted);
}

}  // namespace
