#include "efuse_burn.h"

int main() {
    return efuseburn::burnRun();
}
