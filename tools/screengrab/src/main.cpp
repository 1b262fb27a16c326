#include "screengrab.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            return vyrhost::printUsage(
                "usage: screengrab -f FILE [-t 0|1] [-r 720p|1080p|360p]\n"
                "  captures the screen into the JPEG file FILE; -t 0 video only, 1 OSD and video\n",
                true);
        }
    }
    return screengrabMain(argc, argv);
}
