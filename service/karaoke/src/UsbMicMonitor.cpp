#include "UsbMicMonitor.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>

#include "QuorinLogger.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"

namespace quorin {
namespace service {

namespace {
constexpr size_t kMessageBuffer = 1024;
constexpr int kArrivalTries = 4;
constexpr uint32_t kArrivalWaitMs = 200;
// A composite device's burst of uevents overflows a small buffer and plug events are lost.
constexpr int kReceiveBufferBytes = 256 * 1024;

#ifdef VYR_USBMIC_VOICE_COPY
constexpr bool kVoiceCopy = true;
#else
constexpr bool kVoiceCopy = false;
#endif

// The first line of `path` (at most 255 characters), line end included; false when unreadable or empty.
bool readFirstLine(const std::string& path, std::string& line, bool* opened) {
    *opened = false;
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) {
        return false;
    }
    *opened = true;
    char buf[256] = {};
    bool got = std::fgets(buf, sizeof(buf), f) != nullptr;
    std::fclose(f);
    if (!got) {
        return false;
    }
    line = buf;
    return true;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;
}  // namespace

quorin::utils::logger::LogEntry plugEventEntry(const std::string& tag, const std::string& func,
                                               PlugState state, const MicDeviceInfo& info) {
    quorin::utils::logger::LogEntry entry(tag, func);
    entry.d("state", static_cast<int>(state))
        .d("name", info.name)
        .d("card", info.card)
        .d("device", info.device)
        .d("idVendor", info.idVendor)
        .d("idProduct", info.idProduct);
    return entry;
}

std::unique_ptr<UsbMicMonitor> UsbMicMonitor::create() {
    std::unique_ptr<UsbMicMonitor> monitor(new UsbMicMonitor());
    if (!monitor->initialize()) {
        namespace lg = quorin::utils::logger;
        lg::getConsoleLogger().log(
            13,
            lg::LogEntry("UsbMicMonitor", "UsbMicMonitor::create").m("failed to initialize UsbMicMonitor"));
        return nullptr;
    }
    return monitor;
}

bool UsbMicMonitor::initialize() {
    vyrhost::UeventSourceOptions options;
    options.receiveBufferBytes = kReceiveBufferBytes;
    m_source = vyrhost::MakeUeventSource(options);
    // Opened before the thread starts: a destructor's wake-up must find the
    // source open, or it is lost and the join waits for ever.
    if (!m_source->Open()) {
        std::fprintf(stderr, "[udetect] socket: uevent source not opened\n");
        return true;
    }
    m_thread = std::thread(&UsbMicMonitor::usbMicMonitorThread, this);
    return true;
}

UsbMicMonitor::~UsbMicMonitor() {
    m_running = false;
    if (m_source) {
        m_source->Wake();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

int UsbMicMonitor::addEventListener(MicEventListener* listener) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_listener = listener;
    return kVoiceCopy ? 1 : 0;
}

bool UsbMicMonitor::isUsbRemote(const std::string& idVendor, const std::string& idProduct) {
    return (idVendor == "33fa" && idProduct == "ff02") || (idVendor == "5950" && idProduct == "5444");
}

bool UsbMicMonitor::getDeviceInfo(const std::string& cardPath, MicDeviceInfo& info) {
    std::string path = cardPath + "/id";
    if (path.size() > 255) {
        return false;
    }
    std::string name;
    bool opened = false;
    if (!readFirstLine(path, name, &opened)) {
        if (opened) {
            std::fprintf(stderr, "Error reading card name from file %s\n", path.c_str());
        }
        return false;
    }
    path = cardPath + "/device/modalias";
    if (path.size() > 255) {
        return false;
    }
    std::string modalias;
    if (!readFirstLine(path, modalias, &opened)) {
        if (opened) {
            std::fprintf(stderr, "Error reading modalias from file %s\n", path.c_str());
        }
        return false;
    }
    if (modalias.compare(0, 4, "usb:") != 0) {
        return false;
    }
    std::string idVendor, idProduct;
    unsigned vendor = 0, product = 0;
    if (std::sscanf(modalias.c_str() + 4, "v%04xp%04x", &vendor, &product) == 2) {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "%04x", vendor);
        idVendor = buf;
        std::snprintf(buf, sizeof(buf), "%04x", product);
        idProduct = buf;
    }
    DirPtr dir(opendir(cardPath.c_str()));
    if (!dir) {
        return false;
    }
    bool found = false;
    unsigned card = 0, device = 0;
    while (struct dirent* entry = readdir(dir.get())) {
        if (std::strncmp(entry->d_name, "pcmC", 4) == 0) {
            if (std::sscanf(entry->d_name, "pcmC%uD%uc", &card, &device) != 2) {
                card = 0;
                device = 0;
            }
            found = true;
            break;
        }
    }
    if (!found) {
        return false;
    }
    info.name = name;
    info.card = static_cast<int>(card);
    info.device = static_cast<int>(device);
    info.idVendor = idVendor;
    info.idProduct = idProduct;
    return true;
}

bool UsbMicMonitor::getDeviceList(std::list<MicDeviceInfo>* list) {
    DirPtr dir(opendir(vyrhost::rootPath("/sys/class/sound").c_str()));
    if (!dir) {
        std::perror("Failed to open sound directory");
        return false;
    }
    bool appended = false;
    while (struct dirent* entry = readdir(dir.get())) {
        if (std::strncmp(entry->d_name, "card", 4) != 0) {
            continue;
        }
        MicDeviceInfo info;
        if (!getDeviceInfo(vyrhost::rootPath(std::string("/sys/class/sound/") + entry->d_name), info)) {
            continue;
        }
        if (!kVoiceCopy && isUsbRemote(info.idVendor, info.idProduct)) {
            continue;
        }
        list->push_back(info);
        appended = true;
    }
    return appended;
}

void UsbMicMonitor::usbMicMonitorThread() {
    char buffer[kMessageBuffer];
    while (m_running) {
        std::memset(buffer, 0, sizeof(buffer));
        uint32_t sender = 0;
        int n = m_source->Receive(buffer, sizeof(buffer) - 1, &sender);
        if (n == vyrhost::kUeventStopped) {
            break;
        }
        // Only the kernel (port 0) reports devices; root could post on the group too.
        if (n <= 0 || sender != 0) {
            continue;
        }
        handleUevent(buffer);
    }
}

void UsbMicMonitor::handleUevent(const char* msg) {
    bool added = std::strstr(msg, "add@") && std::strstr(msg, "/sound/card") && std::strstr(msg, "/pcmC");
    bool removed =
        !added && std::strstr(msg, "remove@") && std::strstr(msg, "/sound/card") && std::strstr(msg, "/pcmC");
    if (!added && !removed) {
        return;
    }
    const char* cut = std::strrchr(msg, '/');
    unsigned card = 0, device = 0;
    if (std::strlen(cut + 1) < 8 || std::sscanf(cut + 1, "pcmC%uD%uc", &card, &device) != 2) {
        return;
    }
    const char* devices = std::strstr(msg, "/devices");
    if (devices == nullptr || devices > cut) {
        return;
    }
    std::string cardDir = vyrhost::rootPath("/sys" + std::string(devices, cut));

    MicDeviceInfo record;
    record.card = static_cast<int>(card);
    record.device = static_cast<int>(device);
    if (added) {
        for (int i = 0; i < kArrivalTries; ++i) {
            vyrhost::sleepMs(kArrivalWaitMs);
            MicDeviceInfo info;
            if (getDeviceInfo(cardDir, info)) {
                record.name = info.name;
                record.idVendor = info.idVendor;
                record.idProduct = info.idProduct;
                break;
            }
        }
        if (!kVoiceCopy && isUsbRemote(record.idVendor, record.idProduct)) {
            return;
        }
        std::lock_guard<std::mutex> lk(m_mutex);
        for (auto it = m_devices.begin(); it != m_devices.end();) {
            if (it->card == record.card && it->device == record.device) {
                it = m_devices.erase(it);
                --m_deviceCount;
            } else {
                ++it;
            }
        }
        m_devices.push_back(record);
        ++m_deviceCount;
        if (m_listener != nullptr) {
            m_listener->onPlugEvent(PLUG_STATE_ADDED, record);
        }
        return;
    }
    std::lock_guard<std::mutex> lk(m_mutex);
    bool found = false;
    for (auto it = m_devices.begin(); it != m_devices.end();) {
        if (it->card == record.card && it->device == record.device) {
            record = *it;
            it = m_devices.erase(it);
            --m_deviceCount;
            found = true;
        } else {
            ++it;
        }
    }
    if ((found || kVoiceCopy) && m_listener != nullptr) {
        m_listener->onPlugEvent(PLUG_STATE_REMOVED, record);
    }
}

}  // namespace service
}  // namespace quorin
