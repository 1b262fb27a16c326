// screengrab against the simulated screen source: options, sizes, the source's
// call order, failures, rotation, the colour conversion and the JPEG file.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <jpeglib.h>

#include <cutils/properties.h>

#include "screengrab.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/screen_source.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"
#include "vyrtest/full_disk.h"
#include "vyrtest/hostile_stick.h"
#include "vyrtest/kill_trials.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

namespace {

struct GrabRun {
    int rc;
    std::string out;
    std::string err;
};

GrabRun grab(std::vector<std::string> args) {
    args.insert(args.begin(), "screengrab");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(&a[0]);
    }
    argv.push_back(nullptr);
    vyrtest::CaptureOutput cap;
    int rc = screengrabMain(static_cast<int>(args.size()), argv.data());
    fflush(stdout);
    fflush(stderr);
    return {rc, cap.out(), cap.err()};
}

// Width and height of a JPEG file, after decoding every row; {0, 0} when it does not decode.
std::pair<int, int> decode(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return {0, 0};
    }
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&cinfo, &p, 1);
    }
    std::pair<int, int> size(cinfo.output_width, cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    return size;
}

class Screengrab : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        vyrhost::setSleepHook([](uint64_t) {});
    }
    void TearDown() override { vyrhost::setSleepHook(nullptr); }
    const std::string usage = "Usage: screengrab [-f output file]";
    vyrtest::TempRoot m_root;
};

}  // namespace

TEST_F(Screengrab, SizesFromTheResolution) {
    const struct {
        const char* r;
        int w, h;
    } cases[] = {{"360p", 640, 360}, {"720p", 1280, 720}, {"1080p", 1920, 1080}, {"4k", 1920, 1080}};
    for (const auto& c : cases) {
        GrabRun r = grab({"-f", "/shot.jpg", "-r", c.r});
        EXPECT_EQ(r.rc, 0) << r.out << r.err;
        EXPECT_EQ(decode(m_root.path("/shot.jpg")), std::make_pair(c.w, c.h)) << c.r;
        remove(m_root.path("/shot.jpg").c_str());
    }
}

TEST_F(Screengrab, BadOptionsStopBeforeTheSource) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-t", "0"}, "no output file\n"},
        {{"-f", "/x.jpg", "-t", "2"}, "invalid capture type: 2\n"},
        {{"-f", "/x.jpg", "-t", "-1"}, "invalid capture type: -1\n"},
    };
    for (const auto& c : cases) {
        sim::clearCalls();
        GrabRun r = grab(c.args);
        EXPECT_EQ(r.rc, 255);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(usage), std::string::npos) << r.err;
        EXPECT_TRUE(sim::calls().empty());
    }
    // An unknown option prints the usage line and parsing goes on.
    GrabRun r = grab({"-x", "-f", "/x.jpg", "-r", "360p"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_NE(r.err.find(usage), std::string::npos) << r.err;
    EXPECT_EQ(decode(m_root.path("/x.jpg")), std::make_pair(640, 360));
}

TEST_F(Screengrab, CallOrderFormatAndRotation) {
    const std::string nv21 = std::to_string(0x3132564E), nv12 = std::to_string(0x3231564E);
    const struct {
        const char* rotation;  // nullptr: property unset
        bool encoder;
        int degrees;  // 0: no rotation call
    } cases[] = {{nullptr, false, 0}, {"0", true, 0},  {"1", false, 270}, {"2", false, 180},
                 {"3", false, 90},    {"4", false, 0}, {"0x3", false, 90}};
    for (const auto& c : cases) {
        sim::reset();
        if (c.rotation != nullptr) {
            ASSERT_EQ(property_set("persist.sys.builtinrotation", c.rotation), 0);
        }
        if (c.encoder) {
            m_root.write("/dev/amvenc_multi", "");
        } else {
            remove(m_root.path("/dev/amvenc_multi").c_str());
        }
        GrabRun r = grab({"-f", "/s.jpg", "-t", "0", "-r", "360p"});
        ASSERT_EQ(r.rc, 0) << r.out;
        std::vector<std::string> expected = {
            "vdin_screen_source::init(0)",
            "vdin_screen_source::set_format(640, 360, " + (c.encoder ? nv12 : nv21) + ")",
            "vdin_screen_source::set_port_type(0x11000000)"};
        if (c.degrees != 0) {
            expected.push_back("vdin_screen_source::set_rotation(" + std::to_string(c.degrees) + ")");
        }
        for (const char* s :
             {"vdin_screen_source::set_frame_rate(30)",
              "vdin_screen_source::set_amlvideo2_crop(0, 0, 640, 360)",
              "vdin_screen_source::start_v4l2_device()", "vdin_screen_source::aquire_buffer()",
              "vdin_screen_source::release_buffer(frame)", "vdin_screen_source::stop_v4l2_device()",
              "vdin_screen_source::get_CameraHandle()", "vdin_screen_source::set_CameraHandle(-1)"}) {
            expected.push_back(s);
        }
        std::vector<std::string> got;
        for (const auto& call : sim::calls()) {
            got.push_back(call.function + "(" + call.args + ")");
        }
        EXPECT_EQ(got, expected) << (c.rotation ? c.rotation : "unset");
        EXPECT_NE(r.out.find(c.encoder ? "hardware encode,nv12:" : "softencode,nv21:"), std::string::npos);
    }
    // Type 1 uses the display port.
    sim::reset();
    ASSERT_EQ(grab({"-f", "/s.jpg", "-t", "1"}).rc, 0);
    ASSERT_EQ(sim::callsTo("vdin_screen_source::set_port_type").size(), 1u);
    EXPECT_EQ(sim::callsTo("vdin_screen_source::set_port_type")[0].args, "0x11000001");
}

TEST_F(Screengrab, AFailingStepLeavesTheSourceStopped) {
    for (const char* step : {"init", "set_format", "set_port_type", "set_frame_rate", "set_amlvideo2_crop",
                             "start_v4l2_device", "aquire_buffer"}) {
        sim::reset();
        sim::setResult(std::string("vdin_screen_source::") + step, -5);
        GrabRun r = grab({"-f", "/f.jpg"});
        EXPECT_EQ(r.rc, 255) << step;
        EXPECT_NE(r.out.find("screenGrab failed"), std::string::npos) << step << r.out;
        EXPECT_FALSE(screenSource().started()) << step;
        EXPECT_EQ(screenSource().get_CameraHandle(), -1) << step;
        EXPECT_EQ(screenSource().buffersHeld(), 0) << step;
        EXPECT_FALSE(m_root.exists("/f.jpg"));
        const bool started = std::string(step) == "aquire_buffer";
        EXPECT_EQ(sim::callCount("vdin_screen_source::stop_v4l2_device"), started ? 1u : 0u) << step;
    }
}

TEST_F(Screengrab, MissingOutputFolder) {
    GrabRun r = grab({"-f", "/no/such/dir/s.jpg", "-r", "360p"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_NE(r.err.find("can't open"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("write jpeg fail"), std::string::npos) << r.out;
}

TEST_F(Screengrab, FullFileSystemIsAWriteFailureAndLeavesNoFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    vyrtest::FullDisk disk(m_root.mkdir("/shots"));
    ASSERT_TRUE(disk.full());
    // The program itself: the library's default handler would end it with status 1.
    std::string out;
    EXPECT_EQ(
        vyrtest::runToEnd({vyrtest::builtProgram("screengrab"), "-f", "/shots/s.jpg", "-r", "360p"}, &out), 0)
        << out;
    EXPECT_NE(out.find("write jpeg fail"), std::string::npos) << out;
    EXPECT_FALSE(m_root.exists("/shots/s.jpg"));

    // Once there is room the same call writes the image.
    disk.free();
    GrabRun r = grab({"-f", "/shots/s.jpg", "-r", "360p"});
    EXPECT_NE(r.out.find("write jpeg success"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(decode(m_root.path("/shots/s.jpg")), std::make_pair(640, 360));
}

TEST_F(Screengrab, AFailedWriteKeepsTheFileThatWasThere) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    std::string dir = m_root.mkdir("/shots");
    vyrtest::FullDisk disk(dir);
    disk.free();
    const std::string old(100, 'o');
    m_root.write("/shots/keep/s.jpg", old);
    disk.fill();
    ASSERT_TRUE(disk.full());
    std::string out;
    EXPECT_EQ(vyrtest::runToEnd(
                  {vyrtest::builtProgram("screengrab"), "-f", "/shots/keep/s.jpg", "-r", "360p"}, &out),
              0)
        << out;
    EXPECT_NE(out.find("write jpeg fail"), std::string::npos) << out;
    EXPECT_EQ(m_root.read("/shots/keep/s.jpg"), old);
    EXPECT_EQ(vyrtest::countEntries(dir + "/keep", "s.jpg"), 1);  // no temporary file left
}

TEST_F(Screengrab, ALinkAtThePathIsReplacedNotFollowed) {
    vyrtest::TempDir outside;
    const std::string target = outside.dir() + "/victim";
    FILE* f = fopen(target.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("victim", f);
    fclose(f);
    m_root.mkdir("/shots");
    ASSERT_EQ(0, ::symlink(target.c_str(), m_root.path("/shots/s.jpg").c_str()));
    GrabRun r = grab({"-f", "/shots/s.jpg", "-r", "360p"});
    EXPECT_NE(r.out.find("write jpeg success"), std::string::npos) << r.out << r.err;
    struct stat st;
    ASSERT_EQ(0, ::lstat(m_root.path("/shots/s.jpg").c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(decode(m_root.path("/shots/s.jpg")), std::make_pair(640, 360));
    std::string kept;
    ASSERT_TRUE(vyrhost::readFile(target, &kept));
    EXPECT_EQ(kept, "victim");
}

TEST_F(Screengrab, OutputModeIsThatOfAPlainOpen) {
    m_root.mkdir("/shots");
    m_root.write("/shots/old.jpg", "x");
    ASSERT_EQ(0, ::chmod(m_root.path("/shots/old.jpg").c_str(), 0640));
    const mode_t saved = ::umask(027);
    GrabRun fresh = grab({"-f", "/shots/new.jpg", "-r", "360p"});
    GrabRun replaced = grab({"-f", "/shots/old.jpg", "-r", "360p"});
    ::umask(saved);
    EXPECT_NE(fresh.out.find("write jpeg success"), std::string::npos) << fresh.err;
    EXPECT_NE(replaced.out.find("write jpeg success"), std::string::npos) << replaced.err;
    struct stat st;
    ASSERT_EQ(0, ::stat(m_root.path("/shots/new.jpg").c_str(), &st));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(0, ::stat(m_root.path("/shots/old.jpg").c_str(), &st));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The output path on a folder a hostile stick filled: whatever stands at the
// path is replaced by the image, never written through, and nothing waits.
TEST_F(Screengrab, OutputOverEveryHostileEntryIsReplaced) {
    vyrtest::HostileStick stick(m_root.path("/mnt/usb"));
    std::vector<vyrtest::StickItem> items = stick.populate(".jpg", "old");
    ASSERT_GE(items.size(), 11u);
    for (const vyrtest::StickItem& item : items) {
        if (item.kind == vyrtest::StickEntry::DirLoop) {
            continue;
        }
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        const std::string device = "/mnt/usb/" + item.name;
        GrabRun r{-1, "", ""};
        auto run = [&] { r = grab({"-f", device, "-r", "360p"}); };
        ASSERT_TRUE(stick.returnsWithin(run)) << "still waiting";
        EXPECT_NE(r.out.find("write jpeg success"), std::string::npos) << r.out << r.err;
        struct stat st;
        ASSERT_EQ(0, ::lstat(m_root.path(device).c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(decode(m_root.path(device)), std::make_pair(640, 360));
    }
    EXPECT_TRUE(stick.outsideUntouched());
}

TEST(ScreengrabColour, Nv21ToRgb) {
    const struct {
        unsigned char y, u, v;
        unsigned char r, g, b;
    } cases[] = {{16, 128, 128, 0, 0, 0},
                 {235, 128, 128, 254, 254, 254},
                 {236, 128, 128, 255, 255, 255},
                 {255, 128, 128, 255, 255, 255},
                 {128, 128, 255, 255, 27, 130}};
    for (const auto& c : cases) {
        // A 2 x 2 block: four luma bytes, then V, U.
        const unsigned char nv21[6] = {c.y, c.y, c.y, c.y, c.v, c.u};
        unsigned char out[16];
        nv21_to_rgb32(nv21, out, 2, 2);
        for (int p = 0; p < 4; p++) {
            EXPECT_EQ(out[p * 4 + 0], c.r) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 1], c.g) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 2], c.b) << int(c.y) << "," << int(c.u) << "," << int(c.v);
            EXPECT_EQ(out[p * 4 + 3], 255);
        }
    }
}
