// VyrDMR: the TV's UPnP AV media renderer. Registers with the application
// manager, announces one MediaRenderer device whose UUID follows the MAC
// address, and runs until the manager says "stop" or a signal arrives.
#include <glib.h>
#include <net/if.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Aml_MediaRenderDelegate.h"
#include "GamClient.h"
#include "IPCService.h"
#include "PltMediaRenderer.h"
#include "QuorinClient.h"
#include "VyrGstPlayer.h"
#include "dmr_log.h"
#include "npt_log.h"
#include "plt_upnp.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/usage.h"

namespace {

const char kName[] = "VyrDMR";
// A wired MAC left unprogrammed; the Wi-Fi MAC identifies the TV instead.
const char kUnprogrammedMac[] = "001A9AE2FF7F";

std::atomic<bool> g_running{true};

// The signal line's prefix, filled before the handler is installed.
char g_signalPrefix[64];
size_t g_signalPrefixLen = 0;

void onSignal(int sig) {
    char line[96];
    size_t n = g_signalPrefixLen;
    std::memcpy(line, g_signalPrefix, n);
    static const char kText[] = "get Signal ";
    std::memcpy(line + n, kText, sizeof(kText) - 1);
    n += sizeof(kText) - 1;
    char digits[12];
    size_t d = 0;
    unsigned int v = static_cast<unsigned int>(sig);
    do {
        digits[d++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && d < sizeof(digits));
    while (d > 0) {
        line[n++] = digits[--d];
    }
    line[n++] = '\n';
    ssize_t ignored = write(STDOUT_FILENO, line, n);
    (void)ignored;
    _exit(255);
}

int onSyncCallback(GAM_CLIENT_CMD_TYPE_T, const void*, int) {
    return -1;
}

int onAsyncCallback(GAM_CLIENT_CMD_TYPE_T type, const void* data, int) {
    if (type != GAM_CLIENT_CMD_TYPE_CMD || data == nullptr) {
        return -1;
    }
    const GAM_CMD_T* cmd = static_cast<const GAM_CMD_T*>(data);
    const char* command = cmd->command != nullptr ? cmd->command : "";
    DMR_INFO("[OnAsyncCallback] receive cmd: %s\n", command);
    if (std::strcmp(command, "stop") == 0) {
        g_running = false;
    }
    return -1;
}

bool sendCommand(const char* command) {
    GAM_CMD_T cmd = {kName, "am", nullptr, command, kName};
    return GAM_SendCmd(&cmd) == 0;
}

void usage(const char* program, FILE* to = stderr) {
    if (to == stderr) {
        std::fprintf(to, "ERROR: too many arguments\n");
    }
    std::fprintf(to, "usage: %s [-f <friendly_name>]\n", program);
    std::fprintf(to, "-f : optional upnp server friendly name\n");
    std::fprintf(to, "<path> : local path to serve\n");
}

// The interface's hardware address as 12 uppercase hex digits.
bool readMac(int fd, const char* iface, std::string& mac) {
    struct ifreq req;
    std::memset(&req, 0, sizeof(req));
    std::strncpy(req.ifr_name, iface, IFNAMSIZ - 1);
    if (ioctl(fd, SIOCGIFHWADDR, &req) < 0) {
        return false;
    }
    const unsigned char* hw = reinterpret_cast<const unsigned char*>(req.ifr_hwaddr.sa_data);
    char text[13];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", hw[0], hw[1], hw[2], hw[3], hw[4], hw[5]);
    mac = text;
    return true;
}

// Registered and "started" already sent: undo both and fail.
int failAfterStart() {
    sendCommand("stopped");
    GAM_ClientUninit();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // The arguments first: nothing starts for --help or a wrong line.
    const char* friendlyName = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            usage(argv[0], stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "-f") == 0) {
            if (i + 1 < argc) {
                friendlyName = argv[++i];
            }
        } else if (argv[i][0] == '-') {
            usage(argv[0]);
            return 2;
        } else {
            usage(argv[0]);  // an extra word: said, and the renderer still starts
        }
    }

    regNotifyCallback(dmrCallbackHandler);
    IPCService::getInstance().startLoop();

    int len = std::snprintf(g_signalPrefix, sizeof(g_signalPrefix), "[%s][Info][%s:%d]", kName, "onSignal",
                            __LINE__);
    g_signalPrefixLen = len > 0 ? static_cast<size_t>(len) : 0;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    GAM_ClientInit(onSyncCallback, onAsyncCallback, kName);
    sendCommand("started");

    pemora::ipc::QuorinClient& platform = pemora::ipc::QuorinClient::getInstance();
    if (!platform.init()) {
        DMR_WARN("QuorinClient init failed\n");
    }
    pemora::ipc::DeviceInfo info;
    platform.getDeviceInfo(info);

    NPT_LogManager::Configure(
        "plist:.level=INFO;.handlers=ConsoleHandler;.ConsoleHandler.outputs=2;.ConsoleHandler.colors=false;"
        ".ConsoleHandler.filter=59");
    PLT_UPnP upnp;
    NPT_LOG_INFO("start");

    std::string mac;
    {
        vyrhost::UniqueFd fd(socket(AF_INET, SOCK_STREAM, 0));
        if (!fd) {
            DMR_ERROR("==  socket error ==\n");
            return failAfterStart();
        }
        if (!readMac(fd.get(), "eth0", mac)) {
            DMR_ERROR("==  mac ioctl error ==\n");
            return failAfterStart();
        }
        if (mac == kUnprogrammedMac && !readMac(fd.get(), "wlan0", mac)) {
            DMR_ERROR("==  mac ioctl error ==\n");
            return failAfterStart();
        }
    }
    DMR_INFO("local mac:%s\n", mac.c_str());
    gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_MD5, mac.c_str(), -1);
    std::string uuid = digest;
    g_free(digest);
    DMR_INFO("uuid:%s\n", uuid.c_str());
    DMR_INFO("device name:%s\n", info.deviceName.c_str());

    std::string name = friendlyName != nullptr ? friendlyName : info.deviceName;
    auto renderer = std::make_shared<PLT_MediaRenderer>(name.c_str(), false, uuid.c_str(), 0, false);
    renderer->SetDelegate(Aml_MediaRenderDelegate::getInstance());
    PLT_DeviceHostReference device = renderer;
    upnp.AddDevice(device);
    if (NPT_FAILED(upnp.Start())) {
        // No device to offer: running on would announce nothing and answer nothing.
        DMR_ERROR("cannot start the UPnP host\n");
        upnp.RemoveDevice(device);
        return failAfterStart();
    }

    while (g_running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    upnp.RemoveDevice(device);
    upnp.Stop();
    {
        Aml_MediaRenderDelegate* delegate = Aml_MediaRenderDelegate::getInstance();
        std::lock_guard<std::mutex> guard(delegate->playerLock());
        delegate->discardPlayerLocked();
    }
    sendCommand("stopped");
    GAM_ClientUninit();
    return 0;
}
