// storagedemo: an interactive console for trying the storage service by
// hand. One command a line on standard input, its first character choosing
// the client call; everything is printed on standard error. The fixed file
// and mount paths name places on the TV's file system and go through the
// root prefix; device nodes are the kernel's own.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <string>
#include <unistd.h>

#include "StorageClient.h"
#include "StorageDemoPrinter.h"
#include "VyrStorageManager.h"
#include "vyrhost/root_path.h"
#include "vyrhost/usage.h"

namespace {
int cnt = 0;

void handleSig(int) {
    DEMO_LOGE("avoid general coredump\n");
    std::_Exit(1);
}

void usage() {
    static const char* const rows[][2] = {
        {"?", "print usage."},
        {"1", "getPvrDevState"},
        {"2", "GetDiskTotalSize"},
        {"3", "MarkPvrDev"},
        {"4", "GetPvrMountPath"},
        {"5", "CheckDevAvailForPvr"},
        {"6", "GetPartitionFsType"},
        {"7", "GetPartitionTotalSize"},
        {"8", "GetPartitionUsedSize"},
        {"9", "test iconv"},
        {"b", "getDevSize"},
        {"c", "benchmark"},
        {"d", "GetPvrDevGuideInfo"},
        {"e", "cancelBenchmark"},
        {"f", "execute system command!"},
        {"g", "chmod!"},
        {"h", "mount!"},
        {"i", "unmount!"},
        {"j", "write test!"},
        {"k", "read test!"},
        {"l", "copy file!"},
        {"m", "copy directory!"},
        {"n", "create directory."},
        {"o", "delete file!"},
        {"p", "delete directory"},
        {"r", "move!"},
        {"s", "rename file!"},
        {"t", "write ascall!"},
        {"v", "getStorageVolumes"},
        {"w", "format"},
        {"x", "read ascall!"},
        {"y", "execute system command, return value"},
        {"+", "Switch pvrDevSizeLimit between 3600 and 14400"},
        {"q", "Quit."},
    };
    std::string text = std::string(36, '-') + "\nUsage:\n";
    for (const auto& r : rows) {
        text += std::string("   input ") + r[0] + std::string(13, ' ') + ":" + r[1] + "\n";
    }
    text += std::string(36, '-') + "\n";
    std::fputs(text.c_str(), stderr);
}

// A line of at most `max` characters from standard input, without its line
// end; false at its end.
bool readLine(char* buf, int max) {
    if (std::fgets(buf, max + 1, stdin) == nullptr) {
        return false;
    }
    buf[std::strcspn(buf, "\r\n")] = '\0';
    return true;
}

// The command of a line: its one word, which must be a single key.
// 0 for a blank line, -1 for anything that is not a key.
int keyOf(const char* line) {
    const char* b = line + std::strspn(line, " \t");
    size_t n = std::strcspn(b, " \t");
    if (n == 0) {
        return 0;
    }
    if (n != 1 || b[1 + std::strspn(b + 1, " \t")] != '\0') {
        return -1;
    }
    return static_cast<unsigned char>(b[0]);
}

std::string at(const char* path) {
    return vyrhost::rootPath(path);
}

int openFor(const std::string& path, int flags, VyrStorageManager* m) {
    int fd = m->vyrOpen(path.c_str(), flags, 0644);
    if (fd < 0) {
        DEMO_LOGE("open %s failed! (%d)\n", path.c_str(), fd);
    }
    return fd;
}

void iconvTest() {
    char in[] = "abc?de";
    char out[12] = {};
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        DEMO_LOGE("iconv_open GBK fail. errno=%s.\n", std::strerror(errno));
        return;
    }
    char* ip = in;
    size_t inLeft = 6;
    char* op = out;
    size_t outLeft = sizeof(out) - 1;
    if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<size_t>(-1)) {
        DEMO_LOGE("iconv UTF-8 fail. errno=%s.\n", std::strerror(errno));
    }
    iconv_close(cd);
    DEMO_LOGD("out: %s\n", out);
}

void readCommand(char* cmd, int size) {
    DEMO_LOGI("Input cmd:\n");
    if (!readLine(cmd, size - 1)) {
        cmd[0] = '\0';
    }
    DEMO_LOGD("Input cmd: %s, len: %d\n", cmd, static_cast<int>(std::strlen(cmd)));
}

bool isKey(char key) {
    return std::strchr("?123456789abcdefghijklmnoprstuvwxy+", key) != nullptr;
}

void run(char key, VyrStorageManager* m) {
    switch (key) {
        case '?':
            usage();
            break;
        case '1':
            DEMO_LOGD("Pvr state is %d\n", m->getPvrDevState() ? 1 : 0);
            break;
        case '2':
            DEMO_LOGD("Disk %s total size is %llu Mb\n", "/dev/sda",
                      static_cast<unsigned long long>(m->GetDiskTotalSize("/dev/sda")));
            break;
        case '3':
            DEMO_LOGD("MarkPvrDev /dev/sdb return %d\n", m->MarkPvrDev("/dev/sdb", false) ? 1 : 0);
            break;
        case '4':
            DEMO_LOGD("Pvr mount path is %s\n", m->GetPvrMountPath().c_str());
            break;
        case '5':
            DEMO_LOGD("Check /dev/sdb return %d\n", static_cast<int>(m->CheckDevAvailForPvr("/dev/sdb")));
            break;
        case '6':
            DEMO_LOGD("/dev/sda1 fs type is %s\n", m->GetPartitionFsType("/dev/sda1").c_str());
            break;
        case '7': {
            std::string p = at("/mnt/pvr/shared/sda1");
            DEMO_LOGD("%s is %lld\n", p.c_str(), static_cast<long long>(m->getPartitionTotalSize(p.c_str())));
            break;
        }
        case '8': {
            std::string p = at("/mnt/pvr/shared/sda1") + "/";
            DEMO_LOGD("%s is %lld\n", p.c_str(), static_cast<long long>(m->getPartitionUsedSize(p.c_str())));
            break;
        }
        case '9':
            iconvTest();
            break;
        case 'a':
            DEMO_LOGD("request allocate bytes for uuid: 7CAC-8644.\n");
            m->getAllocatableBytes("7CAC-8644");
            break;
        case 'b':
            m->getDevSize("/dev/sda", 8);
            break;
        case 'c':
            m->benchmark(at("/mnt/pvr/shared/sda1"));
            break;
        case 'd': {
            auto* info = new SStoragePvrDevGuideInfo();
            m->GetPvrDevGuideInfo(*info);
            showPvrDevGuideInfo(*info);
            delete info;
            break;
        }
        case 'e':
            m->cancelBenchmark();
            break;
        case 'f':
        case 'y': {
            char cmd[512] = {};
            readCommand(cmd, sizeof(cmd));
            int len = static_cast<int>(std::strlen(cmd));
            if (key == 'f') {
                if (m->systemCmd(cmd, len) == 0) {
                    DEMO_LOGI("cmd(%s) success!\n", cmd);
                } else {
                    DEMO_LOGE("cmd(%s) failed!\n", cmd);
                }
            } else {
                char out[1024] = {};
                int ret = m->systemCmd(cmd, len, out, sizeof(out));
                std::fprintf(stderr, "return size: %d. ret buf: %s\n", ret, out);
            }
            break;
        }
        case 'g': {
            std::string p = at("/tmp/hello.txt");
            DEMO_LOGD("Input path:%s, %d\n", p.c_str(), 0700);
            if (m->vyrChmod(p.c_str(), 0700) == 0) {
                DEMO_LOGI("chmod %s success!\n", p.c_str());
            } else {
                DEMO_LOGE("chmod %s failed! (%s)\n", p.c_str(), std::strerror(errno));
            }
            break;
        }
        case 'h':
            m->mount("");
            break;
        case 'i':
            m->unmount("/dev/sda");
            break;
        case 'j':
        case 't': {
            std::string p = at(key == 'j' ? "/tmp/hello.txt" : "/tmp/test.bin");
            int fd = openFor(p, O_RDWR | O_CREAT, m);
            if (fd < 0) {
                break;
            }
            char text[] = "Just test write buffer to file!";
            int32_t ints[] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 0, 10, 11, 12};
            ssize_t ret = key == 'j' ? m->vyrWrite(fd, text, sizeof(text)) : m->vyrWrite(fd, ints, 14);
            if (ret == -1) {
                DEMO_LOGE("Write failed! return (%d)!\n", static_cast<int>(ret));
            } else if (key == 'j') {
                DEMO_LOGI("write %s (%s)! return (%d)!\n", p.c_str(), text, static_cast<int>(ret));
            } else {
                DEMO_LOGI("write %s! return (%d)!\n", p.c_str(), static_cast<int>(ret));
            }
            DEMO_LOGI("close file. (%d)\n", m->vyrClose(fd));
            break;
        }
        case 'k': {
            std::string p = at("/tmp/hello.txt");
            int fd = openFor(p, O_RDWR | O_CREAT, m);
            if (fd < 0) {
                break;
            }
            char buf[41] = {};
            ssize_t ret = m->vyrRead(fd, buf, 40);
            if (ret == -1) {
                DEMO_LOGE("read failed! return (%d)!\n", static_cast<int>(ret));
            } else {
                DEMO_LOGI("read %s (%s)! return (%d)!\n", p.c_str(), buf, static_cast<int>(ret));
            }
            DEMO_LOGI("close file. (%d)\n", m->vyrClose(fd));
            break;
        }
        case 'x': {
            std::string p = at("/tmp/test.bin");
            int fd = openFor(p, O_RDWR | O_CREAT, m);
            if (fd < 0) {
                break;
            }
            int32_t buf[40] = {};
            ssize_t ret = m->vyrRead(fd, buf, 14);
            if (ret == -1) {
                DEMO_LOGE("read failed! return (%d)!\n", static_cast<int>(ret));
            } else {
                DEMO_LOGI("Read %s len: %d\n", p.c_str(), static_cast<int>(ret));
                for (int i = 0; i < ret && i < 40; ++i) {
                    DEMO_LOGI("->%d: %d\n", i, buf[i]);
                }
                DEMO_LOGI("Read over!\n");
            }
            DEMO_LOGI("close file. (%d)\n", m->vyrClose(fd));
            break;
        }
        case 'l':
        case 'm': {
            std::string src = at(key == 'l' ? "/tmp/hello.txt" : "/tmp/dir1") + (key == 'm' ? "/" : "");
            std::string dst = at(key == 'l' ? "/tmp/hello1.txt" : "/tmp/dir2") + (key == 'm' ? "/" : "");
            bool ret =
                key == 'l' ? m->copyFile(src.c_str(), dst.c_str()) : m->copyDir(src.c_str(), dst.c_str());
            DEMO_LOGI("return %d. copy %s form %s\n", ret ? 1 : 0, dst.c_str(), src.c_str());
            break;
        }
        case 'n': {
            std::string p = at("/tmp/dir1");
            DEMO_LOGI("return %d. create (%s)\n", m->createDir(p.c_str(), 9) ? 1 : 0, p.c_str());
            break;
        }
        case 'o': {
            std::string p = at("/tmp/hello.txt");
            DEMO_LOGI("return %d. delete file (%s)\n", m->deleteFile(p.c_str(), 14) ? 1 : 0, p.c_str());
            break;
        }
        case 'p': {
            std::string p = at("/tmp/dir1");
            DEMO_LOGI("return %d. delete dir (%s)\n", m->deleteDir(p.c_str(), 1, 9) ? 1 : 0, p.c_str());
            break;
        }
        case 'r':
        case 's': {
            std::string a = at("/tmp/dir1");
            std::string b = at("/tmp/dir2");
            bool ret = key == 'r' ? m->move(a.c_str(), b.c_str(), false)
                                  : m->renameFile(a.c_str(), b.c_str(), false);
            DEMO_LOGI("return %d. %s (%s -> %s)\n", ret ? 1 : 0, key == 'r' ? "move" : "rename", a.c_str(),
                      b.c_str());
            break;
        }
        case 'u':
            m->getUuidForPath(at("/mnt/pvr/shared/sda1"));
            break;
        case 'v':
            m->getStorageVolumes();
            break;
        case 'w': {
            auto* info = new SStoragePvrDevGuideInfo();
            m->GetPvrDevGuideInfo(*info);
            if (info->bShow && info->enEvt == PLUGIN_EVENT_REQUEST_FORMAT_PARTITION &&
                info->s32PartitionNum == 1) {
                DEMO_LOGI("<<<<<<<<<<< format\n");
                m->format(info->astPartition[0].devName);
                DEMO_LOGI(">>>>>>>>>>> format\n");
            }
            delete info;
            break;
        }
        case '+': {
            DEMO_LOGI("Before set old: %u\n", m->pvrDevSizeLimit());
            // The values the usage line names: the service takes none below 1800.
            uint32_t value = cnt % 2 == 0 ? 3600 : 14400;
            ++cnt;
            DEMO_LOGI("Now set to: %u\n", value);
            m->pvrDevSizeLimit(value);
            const uint32_t now = m->pvrDevSizeLimit();
            DEMO_LOGI("After set new: %u\n", now);
            if (now != value) {
                DEMO_LOGE(
                    "limit %u not taken: the service stores one only while recording or time shift is "
                    "enabled\n",
                    value);
            }
            break;
        }
        default:
            break;
    }
}
// Whether the service is there: without it every call reads an empty reply,
// which would print as a normal answer.
bool serviceAlive() {
    const android::sp<android::IStorageService>& proxy =
        android::StorageClient::self()->getBpStorageService();
    return proxy != nullptr && android::IInterface::asBinder(proxy)->isBinderAlive();
}
}  // namespace

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: storagedemo\n"
                           "  console of the storage service (VyrStorageService): one command key a\n"
                           "  line on standard input, '?' lists them, q quits\n");
    if (rc >= 0) {
        return rc;
    }
    if (!serviceAlive()) {
        return vyrhost::cannotReachService("storagedemo", "the storage service VyrStorageService");
    }
    VyrStorageManager* m = VyrStorageManager::instance();
    m->setListener(StorageCallback);
    std::signal(SIGABRT, handleSig);
    char line[256];
    for (;;) {
        std::fputs("storagedemo> ", stderr);
        if (!readLine(line, 255)) {
            break;
        }
        const int key = keyOf(line);
        if (key == 'q') {
            break;
        }
        if (key < 0 || (key > 0 && !isKey(static_cast<char>(key)))) {
            DEMO_LOGE("unknown command: %s ('?' lists them)\n", line);
        } else if (key > 0) {
            if (!serviceAlive()) {
                std::fprintf(stderr, "storagedemo: the storage service VyrStorageService is gone\n");
                return 2;
            }
            run(static_cast<char>(key), m);
        }
    }
    std::fputs("\n", stderr);
    return 0;
}
