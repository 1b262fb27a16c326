#include "efuse_burn.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    const int rc =
        vyrhost::checkArgs(argc, argv,
                           "usage: efuseburn\n"
                           "  burns the key files of the factory partition into the SoC's eFuse\n");
    if (rc >= 0) {
        return rc;
    }
    return efuseburn::burnRun();
}
