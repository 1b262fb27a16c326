// HDMI EDID, hot-plug and key installation of the video controller: the EDID
// images and their fill at init, the hot-plug write of the thread init
// starts, HDCP and DRM keys installed through a stand-in provisioning tool
// (a real process that records what it was given), and the board's EEPROM
// flags.
#include <sys/stat.h>
#include <unistd.h>

#include "VyrHalVideoCtrl.h"
#include "amlapi_hdmi.h"
#include "video_fixture.h"
#include "vyrflasheep.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/program_runner.h"
#include "vyrsoc/edid.h"
#include "vyrsoc/sysfs.h"
#include "vyrtest/flash_image.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

using namespace videotest;

namespace {

const char kHotPlug[] = "/sys/class/hdmirx/hdmirx0/cec";

U8* bytes(std::string& text) {
    return reinterpret_cast<U8*>(&text[0]);
}

unsigned modeOf(const std::string& hostPath) {
    struct stat st {};
    return lstat(hostPath.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xffffu;
}

class HdmiEdid : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        root.write(kHotPlug, "");
        std::memset(pu32Edid_VYR_HDMI14, 0, sizeof pu32Edid_VYR_HDMI14);
        std::memset(pu32Edid_VYR_HDMI20, 0, sizeof pu32Edid_VYR_HDMI20);
    }
    static std::vector<unsigned char> bin(int index) {
        std::vector<unsigned char> all = sim::edid().get().bins;
        return std::vector<unsigned char>(all.begin() + index * 256, all.begin() + (index + 1) * 256);
    }
};

// The board's EEPROM and a root with the key folders, the stand-in tool at
// <root>/usr/bin/tee_provision and tee_hdcp on PATH.
class HdmiKeys : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        root.mkdir("/data");
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "/usr/bin:/bin";
        setenv("PATH", (root.mkdir("/bin") + ":" + m_oldPath).c_str(), 1);
        writeScript(root, "/bin/tee_hdcp", "exit 0\n");
        // One line per run: type, file, the file's mode and its bytes; exits
        // with the status in /provision.status (0 without it).
        writeScript(root, "/usr/bin/tee_provision",
                    "[ \"$1\" = -t ] && [ \"$3\" = -i ] || exit 64\n"
                    "echo \"$2 $4 $(stat -c %a \"$4\") $(cat \"$4\")\" >> '" +
                        root.path("/provision.log") +
                        "'\n"
                        "exit $(cat '" +
                        root.path("/provision.status") + "' 2>/dev/null || echo 0)\n");
    }
    void TearDown() override {
        vyrhost::setRunHook({});
        VyrFlashEepClose();
        setenv("PATH", m_oldPath.c_str(), 1);
        sim::reset();
    }
    void board(uint8_t manufacturer) {
        image.writeCopy(1, true, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
        image.writeCopy(1, false, flasheeptest::FlashImage::makeBlock(0x00, {{645 - 512, manufacturer}}));
        ASSERT_EQ(VyrFlashEepOpen(), 0);
    }
    U8 eepromByte(U32 address) {
        U8 value = 0xee;
        EXPECT_EQ(VyrFlashEepReadByte(address, &value), 0);
        return value;
    }
    void toolExits(int status) { root.write("/provision.status", std::to_string(status) + "\n"); }
    std::vector<std::string> provisions() const { return fileLines(root, "/provision.log"); }
    // What the tool logs for a key at `devicePath`.
    std::string run(const char* type, const char* devicePath, const char* key) const {
        return std::string(type) + " " + root.path(devicePath) + " 600 " + key;
    }

    flasheeptest::FlashImage image{0x00};
    vyrtest::TempRoot& root = image.root();

private:
    std::string m_oldPath;
};

}  // namespace

TEST_F(HdmiEdid, UpdateChecksTheLengthBeforeTheType) {
    std::vector<U8> image(256, 0x11);
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_14, image.data(), 255), -1);
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_21, image.data(), 255), -1) << "the length comes first";
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_14, nullptr, 256), -1);
    EXPECT_EQ(pu32Edid_VYR_HDMI14[0], 0) << "nothing stored";
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_21, image.data(), 256), 0);
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_VGA, image.data(), 256), -1);
    EXPECT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_INVALID, image.data(), 256), -1);
    EXPECT_EQ(std::vector<U8>(pu32Edid_VYR_HDMI14, pu32Edid_VYR_HDMI14 + 256), std::vector<U8>(256, 0));
    EXPECT_EQ(std::vector<U8>(pu32Edid_VYR_HDMI20, pu32Edid_VYR_HDMI20 + 256), std::vector<U8>(256, 0));
}

TEST_F(HdmiEdid, InitFillsTheBinsAndRaisesTheHotPlugLine) {
    std::vector<U8> image20(256);
    for (size_t i = 0; i < image20.size(); ++i) image20[i] = static_cast<U8>(i);
    ASSERT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_20, image20.data(), 256), 0);
    ASSERT_EQ(ctrl()->init(VYR_MW_DEVICEPINMAP_S{}), 0);
    sim::EdidState stored = sim::edid().get();
    EXPECT_EQ(stored.binCount, 6);
    EXPECT_EQ(stored.type, 0);
    ASSERT_EQ(stored.bins.size(), 1536u);
    for (int i : {1, 3, 5})
        EXPECT_EQ(bin(i), std::vector<unsigned char>(image20.begin(), image20.end())) << i;
    for (int i : {0, 2, 4}) EXPECT_EQ(bin(i), std::vector<unsigned char>(256, 0)) << "never set: " << i;

    ASSERT_EQ(ctrl()->deInit(), 0);  // joins the hot-plug thread
    EXPECT_EQ(root.read(kHotPlug), "0x12\n");
    EXPECT_TRUE(sleeps.waitFor([](uint64_t us) { return us == 800000; }));

    // A later init takes the images as they are then, and raises the line again.
    std::vector<U8> image14(256, 0xa5);
    ASSERT_EQ(ctrl()->updateEdid(EDID_PORT_TYPE_14, image14.data(), 256), 0);
    root.write(kHotPlug, "");
    ASSERT_EQ(ctrl()->init(VYR_MW_DEVICEPINMAP_S{}), 0);
    ASSERT_EQ(ctrl()->init(VYR_MW_DEVICEPINMAP_S{}), 0);  // the first thread is joined, not lost
    ASSERT_EQ(ctrl()->deInit(), 0);
    for (int i : {0, 2, 4}) EXPECT_EQ(bin(i), std::vector<unsigned char>(256, 0xa5)) << i;
    EXPECT_EQ(sim::sysfsWrites(kHotPlug).size(), 3u);
    EXPECT_EQ(root.read(kHotPlug), "0x12\n");
}

TEST_F(HdmiEdid, FillRefusesWhatDoesNotFitItsBins) {
    std::vector<U8> image(300, 0x77);
    EXPECT_EQ(Aml_updateEdid(image.data(), nullptr, 256), 0);
    EXPECT_EQ(Aml_updateEdid(image.data(), image.data(), 257), 0);
    EXPECT_EQ(sim::callCount("SSMSetHDMIEdid"), 0u);
    EXPECT_EQ(Aml_updateEdid(image.data(), image.data(), 128), 0);
    EXPECT_EQ(vyr_edid_buf_len, 128);
    EXPECT_EQ(bin(5), [] {
        std::vector<unsigned char> half(256, 0);
        std::fill(half.begin(), half.begin() + 128, 0x77);
        return half;
    }());
    vyr_edid_buf_len = 256;
}

TEST(HdmiEdidData, KeptEdidIsAValidTvEdid) {
    // Base block and its extension each sum to 0; the name descriptor says "AML TV".
    unsigned base = 0, extension = 0;
    for (int i = 0; i < 128; ++i) base += edid_14[i];
    for (int i = 128; i < 256; ++i) extension += edid_14[i];
    EXPECT_EQ(base % 256, 0u);
    EXPECT_EQ(extension % 256, 0u);
    EXPECT_EQ(edid_14[18], 1);
    EXPECT_EQ(edid_14[19], 3);
    EXPECT_EQ(edid_14[126], 1) << "one extension";
    EXPECT_EQ(edid_14[128], 0x02);
    EXPECT_EQ(edid_14[129], 0x03);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(edid_14) + 113, 6), "AML TV");
    // The preferred timing: 148.5 MHz, 1920 x 1080; the second 1280 x 720.
    EXPECT_EQ(edid_14[54] | edid_14[55] << 8, 14850);
    EXPECT_EQ(edid_14[56] | (edid_14[58] & 0xf0) << 4, 1920);
    EXPECT_EQ(edid_14[59] | (edid_14[61] & 0xf0) << 4, 1080);
    EXPECT_EQ(edid_14[74] | (edid_14[76] & 0xf0) << 4, 1280);
    EXPECT_EQ(edid_14[77] | (edid_14[79] & 0xf0) << 4, 720);
}

TEST_F(HdmiKeys, HdcpKeysGoThroughAPrivateFileThatIsRemovedAfterwards) {
    board(0);
    std::string key14 = "KEY14";
    std::string key22 = "KEY22";
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_14, bytes(key14), 5, VYR_TRUE), 0);
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_22, bytes(key22), 5, VYR_FALSE), 0);
    EXPECT_EQ(provisions(), (std::vector<std::string>{run("0x33", "/data/hdcp14_0.bin.enc", "KEY14"),
                                                      run("0x34", "/data/hdcp22.bin.enc", "KEY22")}));
    EXPECT_FALSE(root.exists("/data/hdcp14_0.bin.enc"));
    EXPECT_FALSE(root.exists("/data/hdcp22.bin.enc"));
    EXPECT_EQ(Aml_updateHdcpKey(DRM_KEY, bytes(key14), 5, VYR_TRUE), 0);
    EXPECT_EQ(Aml_updateHdcpKey(HDCP_KEY_TYPE_14, bytes(key14), 5, VYR_FALSE), 0);
    EXPECT_EQ(provisions().size(), 3u) << "the DRM type installs nothing";
}

TEST_F(HdmiKeys, ProgramsRunByArgumentsWithoutAShell) {
    board(0);
    struct Run {
        std::vector<std::string> argv;
        bool wait;
    };
    std::vector<Run> runs;
    vyrhost::setRunHook([&](const std::vector<std::string>& argv, const vyrhost::RunOptions& options) {
        runs.push_back({argv, options.wait});
        return 0;
    });
    std::string key = "K;rm -rf /";
    EXPECT_EQ(SetHDCPKeyFromBuffer(bytes(key), static_cast<int>(key.size()), 0), 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{root.path("/usr/bin/tee_provision"), "-t", "0x33", "-i",
                                                      root.path("/data/hdcp14_0.bin.enc")}));
    EXPECT_TRUE(runs[0].wait);
    EXPECT_EQ(runs[1].argv, std::vector<std::string>{"tee_hdcp"});
    EXPECT_FALSE(runs[1].wait) << "the HDCP service starts in the background";
}

TEST_F(HdmiKeys, DrmKeysAndTheirFlags) {
    board(0);
    std::string wv = "WV", yt = "YT", pub = "PUB", priv = "PRIV";
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_SET_WIDEVINEKEY, bytes(wv), 2, 0x55), 0);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATTTATRAN_YOUTUBE_DEVICE_KEY, bytes(yt), 2, 0), 0);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC, bytes(pub), 3, 0), 0);
    EXPECT_EQ(eepromByte(33), 1);
    EXPECT_EQ(eepromByte(34), 0);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PRIVATE, bytes(priv), 4, 0), 0);
    EXPECT_EQ(eepromByte(34), 1);
    EXPECT_EQ(provisions(), (std::vector<std::string>{run("0x11", "/data/WIDEVINEKEY.bin", "WV"),
                                                      run("0x91", "/data/YOUTUBE.bin", "YT"),
                                                      run("0x22", "/tmp/bgroupcert.dat.enc", "PUB"),
                                                      run("0x21", "/tmp/zgpriv_protected.dat.enc", "PRIV")}));
    // Widevine and YouTube stay for the players, owner-only; PlayReady files go.
    EXPECT_EQ(root.read("/data/WIDEVINEKEY.bin"), "WV");
    EXPECT_EQ(modeOf(root.path("/data/WIDEVINEKEY.bin")), 0600u);
    EXPECT_EQ(modeOf(root.path("/data/YOUTUBE.bin")), 0600u);
    EXPECT_FALSE(root.exists("/tmp/bgroupcert.dat.enc"));
    EXPECT_FALSE(root.exists("/tmp/zgpriv_protected.dat.enc"));
    // Types that are not keys of this layer do nothing.
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_HDCP14KEY, bytes(wv), 2, 0), 0);
    EXPECT_EQ(provisions().size(), 4u);
}

TEST_F(HdmiKeys, FailingToolFailsTheInstallAndSetsNoFlag) {
    board(0);
    toolExits(3);
    std::string key = "KEY";
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_14, bytes(key), 3, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_22, bytes(key), 3, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC, bytes(key), 3, 0), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PRIVATE, bytes(key), 3, 0), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_SET_WIDEVINEKEY, bytes(key), 3, 0), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC, bytes(key), 0, 0), -1) << "built-in";
    EXPECT_EQ(provisions().size(), 6u);
    EXPECT_EQ(eepromByte(33), 0);
    EXPECT_EQ(eepromByte(34), 0);
    // Removed all the same: a key file never outlives its install attempt.
    for (const char* file : {"/data/hdcp14_0.bin.enc", "/data/hdcp22.bin.enc", "/tmp/bgroupcert.dat.enc",
                             "/tmp/zgpriv_protected.dat.enc"}) {
        EXPECT_FALSE(root.exists(file)) << file;
    }
}

TEST_F(HdmiKeys, BuiltInPlayReadyOnlyWithoutAManufacturer) {
    root.write("/orvell/app/key/playready/bgroupcert.dat.enc", "BUILTINPUB");
    root.write("/orvell/app/key/playready/zgpriv_protected.dat.enc", "BUILTINPRIV");
    chmod(root.path("/orvell/app/key/playready/bgroupcert.dat.enc").c_str(), 0600);
    chmod(root.path("/orvell/app/key/playready/zgpriv_protected.dat.enc").c_str(), 0600);
    struct Case {
        uint8_t manufacturer;
        bool builtIn;
    } cases[] = {{0, true}, {3, false}, {14, false}, {15, true}, {200, true}};
    std::string none = "x";
    for (const Case& c : cases) {
        board(c.manufacturer);
        root.write("/provision.log", "");
        EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC, bytes(none), 0, 0), 0);
        EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PRIVATE, bytes(none), 0, 0), 0);
        std::vector<std::string> expected;
        if (c.builtIn) {
            expected = {run("0x22", "/orvell/app/key/playready/bgroupcert.dat.enc", "BUILTINPUB"),
                        run("0x21", "/orvell/app/key/playready/zgpriv_protected.dat.enc", "BUILTINPRIV")};
        }
        EXPECT_EQ(provisions(), expected) << int(c.manufacturer);
        EXPECT_EQ(eepromByte(33), 0) << "only a key from a buffer sets the flag";
        VyrFlashEepClose();
    }
    EXPECT_TRUE(root.exists("/orvell/app/key/playready/bgroupcert.dat.enc"))
        << "built-in files are only read";
    EXPECT_TRUE(root.exists("/orvell/app/key/playready/zgpriv_protected.dat.enc"));
}

TEST_F(HdmiKeys, KeyFilesNeverFollowALinkOrKeepAWideMode) {
    board(0);
    root.write("/victim", "VICTIM");
    ASSERT_EQ(symlink(root.path("/victim").c_str(), root.path("/data/WIDEVINEKEY.bin").c_str()), 0);
    root.write("/data/YOUTUBE.bin", "OLD-AND-LONGER");
    chmod(root.path("/data/YOUTUBE.bin").c_str(), 0644);
    std::string wv = "WV", yt = "YT";
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_SET_WIDEVINEKEY, bytes(wv), 2, 0), 0);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATTTATRAN_YOUTUBE_DEVICE_KEY, bytes(yt), 2, 0), 0);
    EXPECT_EQ(root.read("/victim"), "VICTIM");
    struct stat st {};
    ASSERT_EQ(lstat(root.path("/data/WIDEVINEKEY.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(root.read("/data/WIDEVINEKEY.bin"), "WV");
    EXPECT_EQ(root.read("/data/YOUTUBE.bin"), "YT");
    EXPECT_EQ(modeOf(root.path("/data/YOUTUBE.bin")), 0600u);
    // The tool saw owner-only files every time.
    for (const std::string& line : provisions()) EXPECT_NE(line.find(" 600 "), std::string::npos) << line;
    // The plain writers take the same care.
    std::string pr = "PR";
    EXPECT_EQ(Aml_updateBgroupcertKeyKeyFromBuffer(bytes(pr), 2), 0);
    EXPECT_EQ(Aml_updateZgpriv_protectedKeyFromBuffer(bytes(pr), 2), 0);
    EXPECT_EQ(Aml_updatewvKeyFromBuffer(bytes(pr), 2), 0);
    EXPECT_EQ(Aml_updateytKeyFromBuffer(bytes(pr), 2), 0);
    EXPECT_EQ(modeOf(root.path("/tmp/bgroupcert.dat.enc")), 0600u);
    EXPECT_EQ(modeOf(root.path("/tmp/zgpriv_protected.dat.enc")), 0600u);
    EXPECT_EQ(root.read("/data/WIDEVINEKEY.bin"), "PR");
    root.write("/data/key.bin", "old");
    EXPECT_EQ(Aml_delFromBuffer(), -1);
    EXPECT_FALSE(root.exists("/data/key.bin"));
}

// A file system on a loop device (root only): what reached the medium shows
// in the image file, what still sits in the page cache above it does not.
class LoopFs {
public:
    LoopFs(const std::string& image, const std::string& at) : m_image(image), m_at(at) {
        if (vyrtest::runToEnd({"truncate", "-s", "8M", image}) == 0 &&
            vyrtest::runToEnd({"mkfs.ext4", "-q", "-F", image}) == 0 &&
            vyrtest::runToEnd({"mount", "-o", "loop", image, at}) == 0) {
            m_mounted = true;
        }
    }
    ~LoopFs() {
        if (m_mounted) {
            vyrtest::runToEnd({"umount", m_at});
        }
    }
    bool mounted() const { return m_mounted; }
    bool holds(const std::string& bytes) const {
        std::string image;
        return vyrhost::readFile(m_image, &image) && image.find(bytes) != std::string::npos;
    }

private:
    std::string m_image;
    std::string m_at;
    bool m_mounted = false;
};

TEST_F(HdmiKeys, KeysWrittenFromABufferAreOnTheMediumWhenTheCallReturns) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "a loop mount needs root";
    }
    struct Case {
        const char* name;
        S32 (*update)(unsigned char*, int);
        const char* folder;
    };
    const Case cases[] = {{"widevine", Aml_updatewvKeyFromBuffer, "/data"},
                          {"youtube", Aml_updateytKeyFromBuffer, "/data"},
                          {"playready public", Aml_updateBgroupcertKeyKeyFromBuffer, "/tmp"},
                          {"playready private", Aml_updateZgpriv_protectedKeyFromBuffer, "/tmp"}};
    vyrtest::TempDir images;
    for (const Case& c : cases) {
        LoopFs fs(images.dir() + "/keys.img", root.mkdir(c.folder));
        ASSERT_TRUE(fs.mounted()) << c.name;
        std::string key;
        while (key.size() < 8192) {
            key += std::string("KEY-") + c.name + "-" + std::to_string(key.size()) + ";";
        }
        EXPECT_EQ(c.update(bytes(key), static_cast<int>(key.size())), 0) << c.name;
        EXPECT_TRUE(fs.holds(key)) << c.name << ": the key file is not synced";
    }
}

TEST_F(HdmiKeys, RefusedKeysRunNothing) {
    board(0);
    std::string key = "KEY";
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_22, bytes(key), 0, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_14, bytes(key), 0, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_INVALID, bytes(key), 3, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_14, nullptr, 3, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_SET_WIDEVINEKEY, bytes(key), -1, 0), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_PLAYREADY_PUBLIC, nullptr, 0, 0), -1);
    EXPECT_EQ(writeKeyFile("/data/x.bin", nullptr, 0), -1);
    EXPECT_EQ(writeKeyFile("/data/x.bin", bytes(key), -2), -1);
    EXPECT_FALSE(root.exists("/data/x.bin"));
    // A key file that cannot be written: nothing runs.
    vyrtest::removeTree(root.path("/data"));
    EXPECT_EQ(ctrl()->updateHdcpKey(HDCP_KEY_TYPE_14, bytes(key), 3, VYR_TRUE), -1);
    EXPECT_EQ(ctrl()->setKeyData(VYR_MW_NETDATATRAN_SET_WIDEVINEKEY, bytes(key), 3, 0), -1);
    EXPECT_TRUE(provisions().empty());
    EXPECT_EQ(eepromByte(33), 0);
}
