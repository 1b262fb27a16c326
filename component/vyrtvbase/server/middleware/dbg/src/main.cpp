#include "VyrCmdDebug.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: tvdbgshell\n"
                           "  interactive debug shell: modules and commands from /factory/atv/dbg/,\n"
                           "  sent to the TV server through the mailbox /atv/.tv, and the fields of\n"
                           "  the debug data service (TvDebugService)\n");
    if (rc >= 0) {
        return rc;
    }
    VyrCmdDebug::instance()->loadConfig("/factory/atv/dbg/");
    VyrCmdDebug::instance()->exec();
    return 0;
}
