// Debug task of the layer: finds the debug folder, starts the debug server on
// a socket in it, and follows the server's client connections.
#include "vyrhal_dbg.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

#include "vyrhal_dbg_test_hook.h"
#include "vyrhal_report.h"
#include "vyrhost/root_path.h"

namespace {

const char* const kDebugDirs[] = {"/data/vyrhaldbg", "/data/vendor/vyrhaldbg"};
const char kSocketName[] = "/vyrhaldbg.socket";

// Written by the debug server's thread, read by every factory getter.
std::atomic<int> dbgMode{0};
std::atomic<int> vyrdbgInit{0};
// Keeps start and stop of the server whole when two threads call them.
std::mutex g_taskLock;

int ClientConnected(int /*connection*/) {
    dbgMode.store(1, std::memory_order_release);
    vyrhal::printLine("[I:VYRHALDBG][%s] dbgMode=%s !\n", "setVyrhalDbgMod", "TRUE");
    return 0;
}

int ClientDisconnected() {
    dbgMode.store(0, std::memory_order_release);
    vyrhal::printLine("[I:VYRHALDBG][%s] dbgMode=%s !\n", "setVyrhalDbgMod", "FALSE");
    return 0;
}

}  // namespace

extern "C" int startVyrhalDbgTask(void) {
    std::lock_guard<std::mutex> lock(g_taskLock);
    if (vyrdbgInit.load(std::memory_order_acquire) != 0) {
        vyrhal::printLine("[I:VYRHALDBG][%s] have initialed!\n", __func__);
        return 0;
    }
    const char* found = nullptr;
    for (const char* dir : kDebugDirs) {
        if (access(vyrhost::rootPath(dir).c_str(), R_OK | W_OK) == 0) {
            found = dir;
            break;
        }
        vyrhal::printLine("[I:VYRHALDBG][%s] <%s> is not exist!\n", __func__, dir);
    }
    if (found == nullptr) {
        return 0;
    }
    std::string socketPath = vyrhost::rootPath(std::string(found) + kSocketName);
    S_SHDbg_MenuCalls callbacks = {ClientConnected, ClientDisconnected, nullptr};
    SHDbg_Server_Start(SERVER_ADDRESS_LOCAL, socketPath.c_str(), &callbacks);
    vyrdbgInit.store(1, std::memory_order_release);
    return 0;
}

extern "C" int stopVyrhalDbgTask(void) {
    std::lock_guard<std::mutex> lock(g_taskLock);
    if (vyrdbgInit.load(std::memory_order_acquire) == 0) {
        vyrhal::printLine("[I:VYRHALDBG][%s] have not initialed!\n", __func__);
        return 0;
    }
    SHDbg_Server_Stop();
    vyrdbgInit.store(0, std::memory_order_release);
    return 0;
}

extern "C" int getVyrhalDbgMod(void) {
    return dbgMode.load(std::memory_order_acquire);
}

namespace vyrhal {
namespace testhook {

int debugClientConnected(int connection) {
    return ClientConnected(connection);
}

int debugClientDisconnected() {
    return ClientDisconnected();
}

}  // namespace testhook
}  // namespace vyrhal
