#include "KaraokeService.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    const int rc = vyrhost::checkArgs(argc, argv,
                                      "usage: karaoke\n"
                                      "  the karaoke service zemios.karaoke on the JSON IPC\n");
    if (rc >= 0) {
        return rc;
    }
    return quorin::service::KaraokeMain(true);
}
