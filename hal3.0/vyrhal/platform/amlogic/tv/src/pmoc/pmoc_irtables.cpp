// Which key tables the remote receiver gets: the main set (NEC or "tsb"),
// the factory set with the hot keys, and extra user remotes when their files
// are there. The tools run by argument vector on the files under the root.
#include "pmoc_irtables.h"

#include <string>
#include <unistd.h>

#include <log/log.h>

#include "vyr_type.h"
#include "vyrflasheep.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/root_path.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@Pmoc"

namespace {

constexpr U32 kHotKeyAddress = 640;
constexpr U32 kIrCodeSetAddress = 48;
const char kProtocol[] = "/sys/class/remote/amremote/protocol";
const char kKeypadTable[] = "/factory/keypad/kp.tab";

std::string irFile(const char* set, const char* ext) {
    return std::string("/factory/ir/remote-") + set + "." + ext;
}

bool readable(const std::string& path) {
    return access(vyrhost::rootPath(path).c_str(), R_OK) == 0;
}

bool userSet(const char* set) {
    return readable(irFile(set, "cfg"));
}

void loadSet(const char* set) {
    vyrhost::runProgram({"remotecfg", "-c", vyrhost::rootPath(irFile(set, "cfg")), "-t",
                         vyrhost::rootPath(irFile(set, "tab"))});
}

U8 readSetting(U32 address) {
    U8 value = 0;
    VyrFlashEepReadByte(address, &value);
    ALOGE("[func: %s][line: %d] strvalue = %d,  enter!!", __func__, __LINE__, value);
    return value;
}

}  // namespace

void setIrProtocol(const char* word) {
    tvWriteSysfs(kProtocol, (std::string(word) + "\n").c_str());
}

void loadIrTables(bool withKeypad) {
    U8 hotKey = readSetting(kHotKeyAddress);
    U8 codeSet = readSetting(kIrCodeSetAddress);
    loadSet(codeSet == 1 ? "nec" : "tsb");
    if (hotKey == 1) {
        loadSet("fac");
        setIrProtocol("0xff06");
    }

    bool extra = false;
    for (const char* set : {"user", "user2"}) {
        if (userSet(set)) {
            loadSet(set);
            extra = true;
        }
    }
    if (userSet("user3")) {
        loadSet("user3");
        if (userSet("user4")) {
            loadSet("user4");
        }
        setIrProtocol("0xff06");
    } else if (userSet("user4")) {
        loadSet("user4");
        setIrProtocol("0xff06");
    } else if (extra) {
        setIrProtocol("0xff06");
    }

    if (withKeypad && readable(kKeypadTable)) {
        vyrhost::runProgram({"keypadcfg", "-t", vyrhost::rootPath(kKeypadTable), "-d"});
    }
}
