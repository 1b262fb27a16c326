// Test peer: a program registered with the application manager the way the
// service programs are. It reports every command it gets, answers "stop" with
// "stopped" and exits.
//   gam_test_app NAME
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "GamClient.h"
#include "vyrtest/wait.h"

namespace {

vyrtest::Gate g_stop;
const char* g_name = "";

int onSync(GAM_CLIENT_CMD_TYPE_T type, const void*, int) {
    std::printf("sync type %d\n", type);
    std::fflush(stdout);
    return -1;
}

int onAsync(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length) {
    if (type != GAM_CLIENT_CMD_TYPE_CMD || length != sizeof(GAM_CMD_T)) {
        return -1;
    }
    const GAM_CMD_T* rec = static_cast<const GAM_CMD_T*>(data);
    std::printf("got %s from %s param %s\n", rec->command, rec->sender, rec->param ? rec->param : "(null)");
    std::fflush(stdout);
    if (std::strcmp(rec->command, "stop") == 0) {
        g_stop.open();
    }
    return -1;
}

int send(const char* command) {
    GAM_CMD_T rec = {g_name, "am", nullptr, command, g_name};
    return GAM_SendCmd(&rec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gam_test_app NAME\n");
        return 2;
    }
    g_name = argv[1];
    GAM_CLIENT_HANDLER_T handler = {onSync, onAsync};
    int rc = GAM_ClientInit(&handler, g_name);
    std::printf("init %d\n", rc);
    std::printf("started %d\n", send("started"));
    std::fflush(stdout);
    if (rc != 0) {
        return 1;
    }
    // Until told to stop: the test that started us ends us.
    g_stop.wait(INT_MAX);
    std::printf("stopped %d\n", send("stopped"));
    GAM_ClientUninit();
    std::printf("unregistered, send after uninit %d\n", send("late"));
    return 0;
}
