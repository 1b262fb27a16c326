#include <string>

#include "VyrCmdDebug.h"
#include "vyrhost/root_path.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: tvdbgshell\n"
                           "  interactive debug shell: modules and commands from /factory/atv/dbg/,\n"
                           "  sent to the TV server through the mailbox /atv/.tv, and the fields of\n"
                           "  the debug data service (TvDebugService)\n"
                           "  at the prompt: help (or ?) lists the commands, q leaves a module and,\n"
                           "  at the top, the shell\n");
    if (rc >= 0) {
        return rc;
    }
    static const char kCatalogue[] = "/factory/atv/dbg/";
    if (VyrCmdDebug::instance()->loadConfig(kCatalogue) != 0) {
        // Without it nothing can be sent: most often a terminal without the run's root.
        const std::string what = "the TV server's command catalogue in " + vyrhost::rootPath(kCatalogue);
        return vyrhost::cannotReachService("tvdbgshell", what.c_str());
    }
    VyrCmdDebug::instance()->exec();
    return 0;
}
