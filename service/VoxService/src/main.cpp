#include "VoxService.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    const int rc = vyrhost::checkArgs(argc, argv,
                                      "usage: VoxService\n"
                                      "  the voice service Quorin.VoxService on the JSON IPC\n");
    if (rc >= 0) {
        return rc;
    }
    return quorin::service::VoxServiceMain(true);
}
