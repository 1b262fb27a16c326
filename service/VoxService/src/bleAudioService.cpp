#include "bleAudioService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/select.h>
#include <system_error>
#include <unistd.h>

#include "QuorinClient.h"
#include "SpeechRecognizer.h"
#include "VoxLog.h"
#include "vyrhost/device_seam.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace {
constexpr const char* kAdpcmFile = "/data/adpcm_audio_20250722_02.pcm";
constexpr const char* kPcmFile = "/data/pcm_audio_20250722_02.pcm";
constexpr int kMaxReport = 100;
constexpr int kMaxAudioReport = 41;  // report id and the 40-byte payload
constexpr int kPcmSamples = 320;

const int kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct SupportedRemote {
    uint16_t vendor;
    uint16_t product;
    int vendorType;
};
const SupportedRemote kRemotes[] = {{0x2B54, 0x1600, 1}, {0x0525, 0x0001, 1}, {0x1B54, 0x1601, 2}};

void appendFile(const char* path, const void* data, size_t len) {
    FILE* f = std::fopen(vyrhost::rootPath(path).c_str(), "ab");
    if (f == nullptr) {
        int err = errno;
        VOX_ERROR("open captured pcm file failed errno: %d(%s)\n\n", err, std::strerror(err));
        return;
    }
    std::fwrite(data, 1, len, f);
    std::fclose(f);
}

void emptyFile(const char* path) {
    vyrhost::UniqueFd fd(
        ::open(vyrhost::rootPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

int decoderOf(int reportId) {
    switch (reportId) {
        case 2:
            return 3;
        case 5:
            return 1;
        case 6:
            return 2;
        case 8:
            return 4;
        case 9:
            return 5;
        default:
            return 0;
    }
}
}  // namespace

int bleAdpcmDecode(ble_audio_device* dev, const uint8_t* payload, int len, int16_t* out) {
    int written = 0;
    for (int i = 0; i < len; ++i) {
        int codes[2];
        if (dev->vendorType == 1) {
            codes[0] = payload[i] & 0x0F;
            codes[1] = payload[i] >> 4;
        } else {
            codes[0] = payload[i] >> 4;
            codes[1] = payload[i] & 0x0F;
        }
        for (int code : codes) {
            int step = kStepTable[dev->index];
            int diff = step >> 3;
            if (code & 4) {
                diff += step;
            }
            if (code & 2) {
                diff += step >> 1;
            }
            if (code & 1) {
                diff += step >> 2;
            }
            dev->index += kIndexTable[code];
            dev->index = dev->index < 0 ? 0 : (dev->index > 88 ? 88 : dev->index);
            dev->valprev += (code & 8) ? -diff : diff;
            dev->valprev = dev->valprev < -32768 ? -32768 : (dev->valprev > 32767 ? 32767 : dev->valprev);
            int16_t sample = static_cast<int16_t>(dev->valprev);
            if (dev->vendorType == 1) {
                out[written++] = static_cast<int16_t>(dev->prevSample + (sample - dev->prevSample) / 2);
                out[written++] = sample;
                dev->prevSample = sample;
            } else {
                out[written++] = sample;
            }
        }
    }
    return written;
}

bleAudioService& bleAudioService::Instance() {
    static bleAudioService instance;
    return instance;
}

bleAudioService::~bleAudioService() {
    audioStop();
    setPcmCallback(nullptr);
}

void bleAudioService::setPcmCallback(std::function<void(char*, int)> callback) {
    std::lock_guard<std::mutex> lk(m_callbackMutex);
    pcmCallback = std::move(callback);
}

void bleAudioService::deliverPcm(char* data, int length) {
    std::lock_guard<std::mutex> lk(m_callbackMutex);
    if (pcmCallback) {
        pcmCallback(data, length);
    }
}

bool bleAudioService::init() {
    auto& platform = pemora::ipc::QuorinClient::getInstance();
    platform.addEventListener(pemora::ipc::CB_EVT_TYPE_BT, &bleAudioService::onBtEventCallback);
    pemora::ipc::BtInfo info;
    if (!platform.getBtInfo(info)) {
        VOX_WARN("getBtInfo fail !\n\n");
        return false;
    }
    if (info.connected && info.deviceType == "remote") {
        Json::Value none;
        onBtEventCallback(BLE_BT_CONNECT, none);
    }
    return true;
}

void bleAudioService::onBtEventCallback(int evt, Json::Value& /*data*/) {
    VOX_INFO("evt=[%d]\n\n", evt);
    bleAudioService& self = Instance();
    if (evt == BLE_BT_CONNECT) {
        self.remoteConnected = true;
        if (SpeechRecognizer::Instance()->deviceType() == USB_DONGLE) {
            VOX_WARN("skip bt remote by usb dongle !\n\n");
            return;
        }
        SpeechRecognizer::Instance()->initSpeechConfig(BLUETOOTH);
        self.audioStart();
        VOX_INFO("BLE_BT_CONNECT\n\n");
    } else if (evt == BLE_BT_DISCONNECT) {
        self.remoteConnected = false;
        self.audioStop();
        VOX_INFO("BLE_BT_DISCONNECT\n\n");
    }
}

bool bleAudioService::audioStart() {
    VOX_LOG("TraceEnter", "\n");
    std::lock_guard<std::mutex> lk(m_startMutex);
    if (audioStarted || !remoteConnected) {
        return false;
    }
    if (!device) {
        device = std::make_unique<ble_audio_device>();
    }
    device->hid_fd.reset();
    device->vendorType = 0;
    device->state = 1;
    try {
        device->thread = std::thread(&bleAudioService::hidraw_func, device.get());
    } catch (const std::system_error&) {
        VOX_ERROR("bleAudio Failed to create hid_thread\n\n");
        device->state = 0;
        return false;
    }
    for (int i = 0; i < 10; ++i) {
        {
            std::lock_guard<std::mutex> dlk(device->mutex);
            if (device->hid_fd.get() >= 0) {
                break;
            }
        }
        vyrhost::sleepUs(50000);
    }
    audioStarted = true;
    VOX_LOG("TraceLeave", "\n");
    return true;
}

bool bleAudioService::audioStop() {
    VOX_LOG("TraceEnter", "\n");
    std::lock_guard<std::mutex> lk(m_startMutex);
    if (!device || !audioStarted) {
        VOX_LOG("TraceLeave", "\n");
        return false;
    }
    if (device->state > 0) {
        device->state = 0;
        {
            std::lock_guard<std::mutex> dlk(device->mutex);
            device->cond.notify_all();
        }
        if (device->thread.joinable()) {
            device->thread.join();
        } else {
            VOX_ERROR("bleAudio Failed to join hid_thread\n\n");
        }
    }
    device->hid_fd.reset();
    device.reset();
    audioStarted = false;
    VOX_LOG("TraceLeave", "\n");
    return true;
}

int bleAudioService::get_hidraw_fd(ble_audio_device* dev) {
    if (dev->hid_fd.get() >= 0) {
        struct pollfd p = {dev->hid_fd.get(), POLLIN, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, 10);
        } while (rc < 0 && errno == EINTR);
        // A removed node reports an error or a hang-up.
        if (!(rc > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))) {
            VOX_INFO("return last hid fd \n\n");
            return dev->hid_fd.get();
        }
    }
    dev->hid_fd.reset();
    for (int n = 0; n < 64; ++n) {
        std::string path = "/dev/hidraw" + std::to_string(n);
        if (::access(vyrhost::rootPath(path).c_str(), F_OK) != 0) {
            continue;
        }
        vyrhost::UniqueFd fd(vyrhost::deviceOpen(path, O_RDWR | O_NONBLOCK));
        if (!fd) {
            continue;
        }
        struct hidraw_devinfo info = {};
        if (vyrhost::deviceIoctl(fd.get(), HIDIOCGRAWINFO, &info) < 0) {
            continue;
        }
        VOX_INFO("Raw Info:bus=%d,vid=0x%04hx,pid=0x%04hx\n\n", info.bustype,
                 static_cast<unsigned short>(info.vendor), static_cast<unsigned short>(info.product));
        for (const SupportedRemote& r : kRemotes) {
            if (static_cast<uint16_t>(info.vendor) == r.vendor &&
                static_cast<uint16_t>(info.product) == r.product) {
                dev->vendorType = r.vendorType;
                VOX_INFO("vendorType=%d\n\n", dev->vendorType);
                VOX_INFO("find ble device %s fd %d dev->hid_fd %d\n\n", path.c_str(), fd.get(),
                         dev->hid_fd.get());
                dev->hid_fd = std::move(fd);
                return dev->hid_fd.get();
            }
        }
        VOX_ERROR("unsupport bt ble device:[vid=0x%x,pid=0x%x,] !\n\n",
                  static_cast<unsigned short>(info.vendor), static_cast<unsigned short>(info.product));
    }
    return -1;
}

bool bleAudioService::handleReport(ble_audio_device* dev, const uint8_t* report, int n) {
    if (n <= 20) {
        if (report[0] == 1 && n >= 3 && (report[1] == 0x21 || report[1] == 0x0C) && report[2] == 2) {
            VOX_INFO("##:bleAudioInject ready \n\n");
            dev->audioKey = 1;
            dev->payloadLen = 0;
        }
        return true;
    }
    int newType = decoderOf(report[0]);
    if (newType == 0) {
        return true;
    }
    if (n > kMaxAudioReport) {
        VOX_ERROR("drop audio report of %d bytes\n\n", n);
        return true;
    }
    if (dev->audioKey || newType != dev->decode_type) {
        VOX_INFO("bleAudioInject start,decode_type:[%d],new_type:[%d]\n\n", dev->decode_type, newType);
        dev->decode_type = newType;
        if (newType == 3) {
            dev->valprev = 0;
            dev->index = 0;
            VOX_INFO("reset ima decoder valprev:[%d],index:[%d]\n\n", dev->valprev, dev->index);
        } else {
            VOX_INFO("need add function\n\n");
            dev->frameSize = 0;
        }
        dev->audioKey = 0;
    }
    if (dev->decode_type == 1 && report[1] != 0x18 && dev->payloadLen == 0) {
        VOX_ERROR("##Error frame header flag %d \n\n", report[1]);
        return true;
    }
    appendFile(kAdpcmFile, report + 1, static_cast<size_t>(n - 1));
    std::memcpy(dev->payload, report + 1, static_cast<size_t>(n - 1));
    dev->payloadLen = n - 1;
    if (dev->decode_type == 3) {
        int16_t pcm[kPcmSamples];
        int samples = bleAdpcmDecode(dev, dev->payload, dev->payloadLen, pcm);
        appendFile(kPcmFile, pcm, static_cast<size_t>(samples) * sizeof(int16_t));
        Instance().deliverPcm(reinterpret_cast<char*>(pcm), samples * static_cast<int>(sizeof(int16_t)));
        dev->payloadLen = 0;
        if (dev->state == 0) {
            VOX_WARN("it will exit audio !\n\n");
            return false;
        }
    }
    return true;
}

void* bleAudioService::hidraw_func(void* arg) {
    auto* dev = static_cast<ble_audio_device*>(arg);
    bleAudioService& self = Instance();
    vyrhost::UniqueFd ino(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!ino) {
        VOX_ERROR("inotify_init failed\n\n");
    } else {
        inotify_add_watch(ino.get(), vyrhost::rootPath("/dev/").c_str(), IN_CREATE);
    }
    emptyFile(kAdpcmFile);
    emptyFile(kPcmFile);

    while (dev->state > 0) {
        int fd;
        {
            std::lock_guard<std::mutex> lk(dev->mutex);
            fd = self.get_hidraw_fd(dev);
            VOX_INFO("hid_fd =%d\n\n", fd);
        }
        if (fd < 0) {
            VOX_INFO("wait for hidraw dev node\n");
            for (;;) {
                bool found = false;
                if (ino) {
                    fd_set set;
                    FD_ZERO(&set);
                    FD_SET(ino.get(), &set);
                    struct timeval tv = {0, 100000};
                    if (::select(ino.get() + 1, &set, nullptr, nullptr, &tv) > 0) {
                        alignas(struct inotify_event) char buf[1024];
                        ssize_t len = ::read(ino.get(), buf, sizeof(buf) - 1);
                        for (ssize_t at = 0;
                             len > 0 && at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= len;) {
                            auto* ev = reinterpret_cast<struct inotify_event*>(buf + at);
                            if ((ev->mask & IN_CREATE) && ev->len > 0) {
                                VOX_INFO("%s creat\n\n", ev->name);
                                if (ev->len > 6 && std::strncmp(ev->name, "hidraw", 6) == 0) {
                                    found = true;
                                }
                            }
                            at += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
                        }
                    }
                } else {
                    // Without inotify the nodes are scanned again every 100 ms.
                    vyrhost::sleepUs(100000);
                    found = true;
                }
                if (found) {
                    break;
                }
                if (dev->state == 0) {
                    VOX_WARN("it will exit audio !\n\n");
                    break;
                }
            }
            continue;
        }
        uint8_t report[kMaxReport];
        bool running = true;
        while (running) {
            ssize_t n = vyrhost::deviceRead(fd, report, sizeof(report));
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                if (dev->state == 0) {
                    VOX_WARN("it will exit audio !\n\n");
                    return nullptr;
                }
                vyrhost::sleepUs(10000);
                continue;
            }
            if (n <= 0) {
                // A removed node: the next search polls it, closes it and rescans.
                VOX_ERROR("read error receive len is %d \n\n", dev->payloadLen);
                dev->payloadLen = 0;
                break;
            }
            running = self.handleReport(dev, report, static_cast<int>(n));
        }
        if (!running) {
            break;
        }
    }
    return nullptr;
}

}  // namespace service
}  // namespace quorin
