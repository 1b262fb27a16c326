#include "VyrCmdDebug.h"

int main() {
    VyrCmdDebug::instance()->loadConfig("/factory/atv/dbg/");
    VyrCmdDebug::instance()->exec();
    return 0;
}
