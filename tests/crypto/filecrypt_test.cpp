// CryptUtil's file format, checked byte for byte against the openssl command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "crypto.h"
#include "openssl_cli.h"
#include "vyrtest/temp_root.h"

using quorin::crypto::CryptUtil;
using namespace filecrypttest;

namespace {

// 40 characters: letters, one dollar sign, one at sign.
const char* kPass = "TestPassphraseQwErTyUiOpAsDf$GhJkL@ZxCvB";
constexpr size_t kChunk = 4096;

class FileCrypt : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("VYR_FILECRYPT_PASSPHRASE", kPass, 1); }
    void TearDown() override { ::unsetenv("VYR_FILECRYPT_PASSPHRASE"); }

    std::string path(const std::string& name) const { return m_dir.dir() + "/" + name; }

    std::string encrypt(const std::string& plain, const std::string& name = "enc") {
        writeAll(path("plain"), plain);
        EXPECT_TRUE(CryptUtil::fileEncrypt(path("plain"), path(name)));
        return readAll(path(name));
    }

    // Every name in the folder: no temporary file may be left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        DIR* d = ::opendir(m_dir.dir().c_str());
        while (struct dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }

    // A stored file made by openssl alone: full chunks without padding, the
    // tail with PKCS#7 padding, all from the key and IV of `saltHex`.
    std::string opensslFile(const std::string& plain, const std::string& saltHex, bool padTail = true) {
        std::string key, iv;
        EXPECT_TRUE(opensslKeyIv(saltHex, kPass, &key, &iv));
        std::string salt;
        for (size_t i = 0; i < saltHex.size(); i += 2) {
            salt += static_cast<char>(std::stoi(saltHex.substr(i, 2), nullptr, 16));
        }
        std::string file = "quorin__" + salt;
        size_t full = plain.size() / kChunk;
        for (size_t i = 0; i < full; ++i) {
            std::string c;
            EXPECT_TRUE(
                opensslCbc("-aes-128-cbc", true, false, key, iv, plain.substr(i * kChunk, kChunk), &c));
            file += c;
        }
        if (plain.size() % kChunk != 0) {
            std::string c;
            EXPECT_TRUE(opensslCbc("-aes-128-cbc", true, padTail, key, iv, plain.substr(full * kChunk), &c));
            file += c;
        }
        return file;
    }

    vyrtest::TempDir m_dir;
};

TEST_F(FileCrypt, SizesOfTheFormat) {
    const struct {
        size_t plain;
        size_t file;
    } cases[] = {{0, 16}, {1, 32}, {15, 32}, {16, 48}, {4079, 16 + 4080}, {4096, 4112}, {4097, 4128}};
    for (const auto& c : cases) {
        std::string file = encrypt(randomBytes(c.plain, 1));
        EXPECT_EQ(file.size(), c.file) << c.plain;
        EXPECT_EQ(file.substr(0, 8), "quorin__") << c.plain;
    }
}

TEST_F(FileCrypt, RoundTripsIntoFileAndBuffer) {
    // Across chunk boundaries and the batches the library reads at once.
    for (size_t size : {size_t(0), size_t(1), size_t(16), size_t(4095 - 16), kChunk, kChunk + 1,
                        3 * kChunk + 100, 64 * kChunk, 70 * kChunk + 4000}) {
        std::string plain = randomBytes(size, unsigned(size));
        std::string enc = encrypt(plain);
        ASSERT_TRUE(CryptUtil::fileDecrypt(path("enc"), path("dec"))) << size;
        EXPECT_EQ(readAll(path("dec")), plain) << size;

        std::vector<unsigned char> buf(enc.size() - 16 + 1, 0xee);
        int length = static_cast<int>(enc.size() - 16);
        ASSERT_TRUE(CryptUtil::fileDecrypt(path("enc"), buf.data(), length)) << size;
        ASSERT_EQ(length, static_cast<int>(size));
        EXPECT_EQ(std::string(buf.begin(), buf.begin() + length), plain) << size;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"dec", "enc", "plain"}));
}

TEST_F(FileCrypt, SaltIsFreshPerFile) {
    std::string plain = randomBytes(100, 7);
    std::string a = encrypt(plain, "a");
    std::string b = encrypt(plain, "b");
    EXPECT_NE(a.substr(8, 8), b.substr(8, 8));
    EXPECT_NE(a.substr(16), b.substr(16));
}

TEST_F(FileCrypt, MatchesOpensslEnc) {
    std::string plain = randomBytes(2 * kChunk + 1000, 3);
    // Two equal chunks encrypt equally: each starts again from the IV.
    plain.replace(kChunk, kChunk, plain.substr(0, kChunk));
    std::string file = encrypt(plain);
    ASSERT_EQ(file.size(), 16 + 2 * kChunk + 1008);
    std::string saltHex = hex(file.substr(8, 8));
    std::string key, iv;
    ASSERT_TRUE(opensslKeyIv(saltHex, kPass, &key, &iv));

    for (size_t i = 0; i < 2; ++i) {
        std::string expect;
        ASSERT_TRUE(
            opensslCbc("-aes-128-cbc", true, false, key, iv, plain.substr(i * kChunk, kChunk), &expect));
        EXPECT_EQ(hex(file.substr(16 + i * kChunk, kChunk)), hex(expect)) << "chunk " << i;
    }
    std::string tail;
    ASSERT_TRUE(opensslCbc("-aes-128-cbc", true, true, key, iv, plain.substr(2 * kChunk), &tail));
    EXPECT_EQ(hex(file.substr(16 + 2 * kChunk)), hex(tail));
    EXPECT_EQ(file.substr(16, kChunk), file.substr(16 + kChunk, kChunk));
}

TEST_F(FileCrypt, StoredFileWithFullLengthTailKeepsItsPadByte) {
    // Written before tails of 4080..4095 bytes were refused: the padded tail
    // is 4096 bytes and reads back as a full chunk.
    std::string plain = randomBytes(kChunk + 4095, 5);
    std::string file = opensslFile(plain, "0011223344556677");
    ASSERT_EQ(file.size(), 16 + 2 * kChunk);
    writeAll(path("stored"), file);

    ASSERT_TRUE(CryptUtil::fileDecrypt(path("stored"), path("dec")));
    EXPECT_EQ(readAll(path("dec")), plain + std::string(1, '\x01'));

    std::vector<unsigned char> buf(2 * kChunk);
    int length = static_cast<int>(buf.size());
    ASSERT_TRUE(CryptUtil::fileDecrypt(path("stored"), buf.data(), length));
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + length), plain + std::string(1, '\x01'));

    // A stored file with a short tail reads back exactly.
    std::string shortPlain = randomBytes(kChunk + 33, 6);
    writeAll(path("stored2"), opensslFile(shortPlain, "8899aabbccddeeff"));
    ASSERT_TRUE(CryptUtil::fileDecrypt(path("stored2"), path("dec2")));
    EXPECT_EQ(readAll(path("dec2")), shortPlain);
}

TEST_F(FileCrypt, RefusesTailsTheFormatCannotHold) {
    for (size_t tail : {size_t(4080), size_t(4095)}) {
        writeAll(path("plain"), randomBytes(kChunk + tail, 9));
        EXPECT_FALSE(CryptUtil::fileEncrypt(path("plain"), path("new"))) << tail;
        EXPECT_EQ(::access(path("new").c_str(), F_OK), -1) << tail;
        writeAll(path("old"), "old content");
        EXPECT_FALSE(CryptUtil::fileEncrypt(path("plain"), path("old"))) << tail;
        EXPECT_EQ(readAll(path("old")), "old content");
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"old", "plain"}));
}

TEST_F(FileCrypt, DamagedFilesFail) {
    std::string good = opensslFile(randomBytes(kChunk + 40, 11), "0102030405060708");
    std::string key, iv;
    ASSERT_TRUE(opensslKeyIv("0102030405060708", kPass, &key, &iv));
    // Last blocks whose plaintext ends in bad padding, encrypted without padding.
    auto badTail = [&](const std::string& lastBlock) {
        std::string tail = randomBytes(16, 12) + lastBlock;
        std::string c;
        EXPECT_TRUE(opensslCbc("-aes-128-cbc", true, false, key, iv, tail, &c));
        return good.substr(0, 16 + kChunk) + c;
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"pad byte 0", badTail(std::string(15, 'x') + std::string(1, '\0'))},
        {"pad byte 17", badTail(std::string(15, 'x') + std::string(1, '\x11'))},
        {"pad bytes differ", badTail(std::string(13, 'x') + "\x03\x02\x03")},
        {"last chunk not whole blocks", good + "12345"},
        {"header cut", good.substr(0, 10)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        writeAll(path("bad"), c.file);
        EXPECT_FALSE(CryptUtil::fileDecrypt(path("bad"), path("out"))) << c.what;
        EXPECT_EQ(::access(path("out").c_str(), F_OK), -1) << c.what;
        std::vector<unsigned char> buf(c.file.size() + 16);
        int length = static_cast<int>(buf.size());
        EXPECT_FALSE(CryptUtil::fileDecrypt(path("bad"), buf.data(), length)) << c.what;
        EXPECT_EQ(length, static_cast<int>(buf.size())) << c.what;
    }
    // The same blocks with valid padding decrypt: the cases above fail on their fault only.
    writeAll(path("bad"), badTail(std::string(13, 'x') + "\x03\x03\x03"));
    EXPECT_TRUE(CryptUtil::fileDecrypt(path("bad"), path("out")));
}

TEST_F(FileCrypt, BufferOneByteShort) {
    std::string enc = encrypt(randomBytes(kChunk + 100, 13));
    int body = static_cast<int>(enc.size() - 16);
    std::vector<unsigned char> buf(body);
    int length = body - 1;
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), buf.data(), length));
    EXPECT_EQ(length, body - 1);
    length = body;
    EXPECT_TRUE(CryptUtil::fileDecrypt(path("enc"), buf.data(), length));
    EXPECT_EQ(length, static_cast<int>(kChunk + 100));
}

TEST_F(FileCrypt, SameInputAndOutputRefused) {
    std::string plain = randomBytes(5000, 14);
    std::string enc = encrypt(plain);
    ASSERT_EQ(::symlink(path("enc").c_str(), path("link").c_str()), 0);
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), path("enc")));
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), path("link")));
    EXPECT_EQ(readAll(path("enc")), enc);
    EXPECT_FALSE(CryptUtil::fileEncrypt(path("plain"), path("plain")));
    EXPECT_EQ(readAll(path("plain")), plain);
}

TEST_F(FileCrypt, MissingInputFails) {
    EXPECT_FALSE(CryptUtil::fileEncrypt(path("none"), path("out")));
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("none"), path("out")));
    int length = 100;
    unsigned char buf[100];
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("none"), buf, length));
    EXPECT_EQ(length, 100);
    EXPECT_EQ(::access(path("out").c_str(), F_OK), -1);
}

// A FIFO with no writer would block a plain open for good; run in a child with
// an alarm so the old behaviour shows as a failure, not a hung test.
TEST_F(FileCrypt, FifoOrDeviceInputFailsAtOnce) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    for (const std::string& in : {path("fifo"), std::string("/dev/null")}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(10);
            int length = 100;
            unsigned char buf[100];
            bool any = CryptUtil::fileEncrypt(in, path("out")) || CryptUtil::fileDecrypt(in, path("out")) ||
                       CryptUtil::fileDecrypt(in, buf, length);
            ::_exit(any ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << in << " status " << status;
    }
    EXPECT_EQ(::access(path("out").c_str(), F_OK), -1);
}

TEST_F(FileCrypt, NoPassphraseNoOperation) {
    std::string enc = encrypt(randomBytes(100, 15));
    vyrtest::TempRoot root;
    ::unsetenv("VYR_FILECRYPT_PASSPHRASE");
    EXPECT_FALSE(CryptUtil::fileEncrypt(path("plain"), path("out")));
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), path("out")));
    EXPECT_EQ(::access(path("out").c_str(), F_OK), -1);
    ::setenv("VYR_FILECRYPT_PASSPHRASE", "", 1);
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), path("out")));
}

TEST_F(FileCrypt, PassphraseFromRootOnlySettingFile) {
    std::string enc = encrypt(randomBytes(3000, 16));
    vyrtest::TempRoot root;
    ::unsetenv("VYR_FILECRYPT_PASSPHRASE");
    std::string setting = root.write("/factory/filecrypt/passphrase", std::string(kPass) + "\n");
    ASSERT_EQ(::chmod(setting.c_str(), 0644), 0);
    EXPECT_FALSE(CryptUtil::fileDecrypt(path("enc"), path("dec")));  // readable by others: refused
    ASSERT_EQ(::chmod(setting.c_str(), 0600), 0);
    ASSERT_TRUE(CryptUtil::fileDecrypt(path("enc"), path("dec")));
    EXPECT_EQ(readAll(path("dec")), randomBytes(3000, 16));
}

// Outputs get the mode a plain open would give them: the umask applies to a
// new file, a replaced one keeps its own.
TEST_F(FileCrypt, OutputModesFollowTheUmask) {
    const struct {
        mode_t umask;
        int existing;  // mode of an output already there, or -1
        mode_t expected;
    } cases[] = {
        {077, -1, 0600},
        {022, -1, 0644},
        {002, -1, 0664},
        {022, 0640, 0640},
    };
    writeAll(path("plain"), randomBytes(5000, 17));
    ASSERT_TRUE(CryptUtil::fileEncrypt(path("plain"), path("enc")));
    for (const auto& c : cases) {
        ::unlink(path("enc2").c_str());
        ::unlink(path("dec").c_str());
        if (c.existing >= 0) {
            writeAll(path("enc2"), "old");
            writeAll(path("dec"), "old");
            ASSERT_EQ(0, ::chmod(path("enc2").c_str(), c.existing));
            ASSERT_EQ(0, ::chmod(path("dec").c_str(), c.existing));
        }
        // In a child, so the test's own umask stays as it was.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::umask(c.umask);
            bool ok = CryptUtil::fileEncrypt(path("plain"), path("enc2")) &&
                      CryptUtil::fileDecrypt(path("enc"), path("dec"));
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        for (const char* name : {"enc2", "dec"}) {
            struct stat st;
            ASSERT_EQ(0, ::stat(path(name).c_str(), &st));
            EXPECT_EQ(c.expected, st.st_mode & 07777) << name << " under umask 0" << std::oct << c.umask;
        }
        EXPECT_EQ(readAll(path("dec")), randomBytes(5000, 17));
    }
}

}  // namespace
