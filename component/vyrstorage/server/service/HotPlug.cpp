#define LOG_TAG "Storage@HotPlug"
#include "HotPlug.h"

#include <cstring>
#include <sstream>
#include <string>

#include "SignalNo.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"

namespace storage {
namespace {
constexpr size_t kReceiveBuffer = 1024;

// The kernel name right after the last "/block/" of the header's device path,
// up to the next slash (the disk for a disk event, the disk too for a partition).
bool headerNamesStorageBlock(const std::string& header) {
    size_t at = header.find("/block/");
    if (at == std::string::npos) {
        return false;
    }
    std::string rest = header.substr(at + 7);
    return IsStorageDeviceName(rest.substr(0, rest.find('/')));
}
}  // namespace

int ClassifyUevent(const char* buffer, size_t len) {
    std::string text(buffer, len);
    std::string header = text.substr(0, text.find('\0'));
    int signal = 0;
    bool storage = header.find("/usb") != std::string::npos && headerNamesStorageBlock(header);
    if (storage && header.find("add@") != std::string::npos) {
        signal = SIG_ID_STORAGE_PLUG_IN;
    } else if (storage && header.find("remove@") != std::string::npos) {
        signal = SIG_ID_STORAGE_PLUG_OUT;
    } else {
        return 0;
    }
    for (char& c : text) {
        if (c == '\0') {
            c = '\n';
        }
    }
    // Only the disk itself: its partitions come with DEVTYPE=partition.
    if (text.find("\nDEVTYPE=disk\n") == std::string::npos &&
        text.compare(text.size() >= 13 ? text.size() - 13 : 0, std::string::npos, "\nDEVTYPE=disk") != 0) {
        return 0;
    }
    STORAGE_LOGD("%s\n", text.c_str());
    return signal;
}

int CountPresentDisks() {
    std::string text;
    if (!vyrhost::readFile("/proc/diskstats", &text)) {
        return 0;
    }
    std::istringstream in(text);
    std::string line;
    int index = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string major, minor, name;
        if (f >> major >> minor >> name && IsStorageDeviceName(name)) {
            STORAGE_LOGD("[%d] dev:%s\n", index, name.c_str());
            ++index;
        }
    }
    return index;
}

bool proc_devs_exist() {
    return CountPresentDisks() > 0;
}

}  // namespace storage

CHotPlug::~CHotPlug() {
    StopThreadAndWait();
}

void CHotPlug::WakeThread() {
    std::lock_guard<std::mutex> lk(m_sourceLock);
    if (m_source) {
        m_source->Wake();
    }
}

void CHotPlug::ThreadWorkFunction() {
    if (storage::proc_devs_exist()) {
        CKadroMsg msg(SIG_ID_STORAGE_PLUG_IN);
        NotifyObserversWithCallbackQueue(&msg);
    }
    vyrhost::UeventSource* source = nullptr;
    {
        std::lock_guard<std::mutex> lk(m_sourceLock);
        m_source = vyrhost::MakeUeventSource();
        source = m_source.get();
    }
    if (IsStopRequested() || !source->Open()) {
        return;
    }
    char buffer[storage::kReceiveBuffer];
    while (!IsStopRequested()) {
        std::memset(buffer, 0, sizeof(buffer));
        uint32_t sender = 0;
        int rc = source->Receive(buffer, sizeof(buffer) - 1, &sender);
        if (rc == vyrhost::kUeventStopped) {
            break;
        }
        if (rc <= 0) {
            STORAGE_LOGE("call recv rc = %d\n", rc);
            continue;
        }
        if (sender != 0) {
            STORAGE_LOGW("ignored a uevent from port %u: not the kernel\n", sender);
            continue;
        }
        int signal = storage::ClassifyUevent(buffer, static_cast<size_t>(rc));
        if (signal != 0) {
            CKadroMsg msg(signal);
            NotifyObserversWithCallbackQueue(&msg);
        }
    }
}
