#include "mp_program.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    static const char kUsage[] =
        "usage: vyrMPlayer [BASE64_URI]\n"
        "  plays the media whose URI (file:///path under VYR_ROOT, or a stream URL) is given in\n"
        "  Base64, as the launcher starts it: vyrMPlayer \"$(printf %s file:///media/a.ogg | base64 -w0)\"\n"
        "  without one it only serves media.quorin\n";
    if (argc > 2 || (argc == 2 && (vyrhost::isHelpArg(argv[1]) || argv[1][0] == '-'))) {
        return vyrhost::printUsage(kUsage, argc == 2 && vyrhost::isHelpArg(argv[1]));
    }
    if (argc == 1) {
        // The launcher always names a source; by hand this is the likely slip.
        std::fputs(kUsage, stderr);
    }
    return vyrMPlayerMain(argc, argv);
}
