// The efuse and boot-image writer, as a program and through its read seam,
// always inside a temporary root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "efuse_burn.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

const char* kLocations[] = {"/dev/bootloader", "/dev/mmcblk0boot0", "/dev/mmcblk0boot1"};
const std::string kOld(2048, '\xaa');  // what a location holds before the run

std::string pattern(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
    return s;
}

struct Fixture {
    vyrtest::TempRoot root;
    std::string efuse;
    std::string boot;

    Fixture(long efuseLen, long bootLen, int locations = 3) {
        if (efuseLen >= 0) {
            efuse = pattern(size_t(efuseLen), 'e');
            root.write("/atv/db/vyr.e", efuse);
        }
        if (bootLen >= 0) {
            boot = pattern(size_t(bootLen), 'u');
            root.write("/atv/db/vyr.u", boot);
        }
        root.write("/sys/class/efuse/amlogic_set", "");
        for (int i = 0; i < locations; ++i) root.write(kLocations[i], kOld);
    }
    int run(std::string* out) {
        return vyrtest::runToEnd({vyrtest::builtProgram("efuseburn")}, out, 30000,
                                 {"VYR_ROOT=" + root.dir()});
    }
    // The location holds the image at 512, its first 512 bytes untouched.
    bool written(int i) const {
        std::string now = root.read(kLocations[i]);
        std::string expect = kOld;
        expect.replace(512, boot.size(), boot);
        return now == expect;
    }
    bool untouched(int i) const { return root.read(kLocations[i]) == kOld; }
    bool imagesKept() const { return root.exists("/atv/db/vyr.e") && root.exists("/atv/db/vyr.u"); }
    bool imagesGone() const { return !root.exists("/atv/db/vyr.e") && !root.exists("/atv/db/vyr.u"); }
};

TEST(Efuseburn, BurnsEfuseAndWritesEveryLocationAtOffset512) {
    Fixture f(1024, 3000);
    std::string out;
    ASSERT_EQ(f.run(&out), 0) << out;
    EXPECT_EQ(f.root.read("/sys/class/efuse/amlogic_set"), f.efuse);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.written(i)) << kLocations[i];
        EXPECT_NE(out.find(std::string("\n offset=512,") + kLocations[i] + ",size=3000\n"), std::string::npos)
            << out;
    }
    EXPECT_TRUE(f.imagesGone());
    EXPECT_NE(out.find("\n buf size =1024\n\n open efuse dev ok"), std::string::npos) << out;
    EXPECT_NE(out.find("\n rm uboot and efuse successfully"), std::string::npos) << out;
}

TEST(Efuseburn, EfuseImageSizes) {
    // Only an image of at least 1024 bytes is burnt, and only its first 1024.
    const struct {
        long size;
        std::string node;
    } cases[] = {{1000, ""}, {2000, pattern(2000, 'e').substr(0, 1024)}};
    for (const auto& c : cases) {
        Fixture f(c.size, 700);
        std::string out;
        ASSERT_EQ(f.run(&out), 0) << out;
        EXPECT_NE(out.find("\n buf size =" + std::to_string(std::min(c.size, 1024L)) + "\n"),
                  std::string::npos);
        EXPECT_EQ(f.root.read("/sys/class/efuse/amlogic_set"), c.node) << c.size;
        EXPECT_EQ(out.find("open efuse dev ok") != std::string::npos, !c.node.empty());
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.written(i)) << c.size << " " << kLocations[i];
        EXPECT_TRUE(f.imagesGone()) << c.size;
    }
}

TEST(Efuseburn, EmptyBootImageSucceeds) {
    Fixture f(1024, 0);
    std::string out;
    ASSERT_EQ(f.run(&out), 0) << out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.untouched(i));
        EXPECT_NE(out.find(std::string(",") + kLocations[i] + ",size=0\n"), std::string::npos);
    }
    EXPECT_TRUE(f.imagesGone());
}

TEST(Efuseburn, FailuresStopWithImagesKept) {
    const struct {
        const char* what;
        long efuse;
        long boot;
        int locations;  // how many exist
        const char* line;
        int written;  // locations written before the stop
    } cases[] = {
        {"no efuse image", -1, 600, 3, "\n EFUSE open failed", 0},
        {"no boot image", 1000, -1, 3, "\n uboot open failed", 0},
        {"no third location", 1000, 600, 2, "\n open uboot dev failed", 2},
        {"no location", 1000, 600, 0, "\n open uboot dev failed", 0},
    };
    for (const auto& c : cases) {
        Fixture f(c.efuse, c.boot, c.locations);
        std::string out;
        EXPECT_EQ(f.run(&out), 255) << c.what;
        EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
        for (int i = 0; i < c.locations; ++i) {
            EXPECT_TRUE(i < c.written ? f.written(i) : f.untouched(i)) << c.what << " " << kLocations[i];
        }
        EXPECT_EQ(f.root.exists("/atv/db/vyr.e"), c.efuse >= 0) << c.what;
        EXPECT_EQ(f.root.exists("/atv/db/vyr.u"), c.boot >= 0) << c.what;
        EXPECT_EQ(out.find("rm uboot"), std::string::npos) << c.what;
    }
}

// The seam's reads of one image fail or end early; the other image reads as it is.
const char* g_seamImage = nullptr;
bool g_seamFails = false;
int g_seamCalls = 0;

bool isSeamImage(int fd) {
    char link[4096];
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    return n > 0 && std::string(link, size_t(n)).find(g_seamImage) != std::string::npos;
}

ssize_t seamRead(int fd, void* buf, size_t count) {
    if (!isSeamImage(fd)) {
        return ::read(fd, buf, count);
    }
    if (g_seamFails) {
        errno = EIO;
        return -1;
    }
    return g_seamCalls++ == 0 ? ::read(fd, buf, count / 2) : 0;  // the file "ends" early
}

TEST(Efuseburn, ImageReadErrorsWriteNothingAndKeepBothImages) {
    const struct {
        const char* image;
        bool fails;
        int rc;
        const char* line;
    } cases[] = {
        {"vyr.e", true, -1, "\n read efuse failed"},
        {"vyr.u", true, -1, "\n read uboot failed"},
        {"vyr.u", false, -1, "\n read uboot failed"},
        // A short efuse image is the skipped one: the boot loader still goes.
        {"vyr.e", false, 0, "\n buf size =512\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.image) + (c.fails ? " EIO" : " short"));
        Fixture f(1024, 3000);
        g_seamImage = c.image;
        g_seamFails = c.fails;
        g_seamCalls = 0;
        efuseburn::setImageReader(&seamRead);
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(efuseburn::burnRun(), c.rc);
        efuseburn::setImageReader(nullptr);
        std::string text = out.finish();
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(f.root.read("/sys/class/efuse/amlogic_set"), "");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.rc == 0 ? f.written(i) : f.untouched(i)) << kLocations[i];
        EXPECT_TRUE(c.rc == 0 ? f.imagesGone() : f.imagesKept());
        EXPECT_EQ(text.find("rm uboot") != std::string::npos, c.rc == 0);
    }
}

// What an earlier step may leave in place of the efuse image: the program
// stops at once, writes nothing and keeps the boot image.
TEST(Efuseburn, EfuseImageThatIsNoFileStops) {
    for (const char* kind : {"fifo", "folder"}) {
        Fixture f(-1, 3000);
        std::string image = f.root.path("/atv/db/vyr.e");
        ASSERT_EQ(0,
                  std::string(kind) == "fifo" ? ::mkfifo(image.c_str(), 0600) : ::mkdir(image.c_str(), 0700));
        std::string out;
        EXPECT_EQ(f.run(&out), 255) << kind << ": " << out;
        EXPECT_NE(out.find("\n EFUSE open failed"), std::string::npos) << out;
        EXPECT_EQ(f.root.read("/sys/class/efuse/amlogic_set"), "");
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.untouched(i)) << kind << " " << kLocations[i];
        EXPECT_TRUE(f.imagesKept()) << kind;
    }
}

}  // namespace
