// The debug shell's command files: the input holds "mods.conf", a NUL, then
// "cmds.conf"; both are written under a private device root and parsed, and
// every module and command is looked up the way the shell does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "VyrFileParse.h"
#include "VyrIOException.h"
#include "scratch_file.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace {

const char* const kDir = "/factory/atv/dbg";

// A device root of our own for the process, made once.
const std::string& rootDir() {
    static const std::string dir = [] {
        std::string d = scratchDir("dbg", true);
        vyrhost::makeDirs(d + kDir, 0700);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = rootDir();
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\0');
    std::string mods = input.substr(0, cut);
    std::string cmds = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    if (!writeScratch(root + kDir + "/mods.conf", mods) || !writeScratch(root + kDir + "/cmds.conf", cmds)) {
        return 0;
    }
    try {
        VyrFileParse parse(kDir);
        for (const std::string& title : parse.getModNames()) {
            S32 mod = parse.getModInstruct(title);
            (void)parse.getModToCmd(title);
            (void)parse.getModDescrip(title);
            for (const std::string& cmd : parse.getModHoldCmds(mod)) {
                (void)parse.getCmdName(mod, cmd);
                (void)parse.getCmdPrintFmt(mod, cmd);
                (void)parse.getCmdParaFmt(mod, cmd);
                (void)parse.getCmdDescrip(mod, cmd);
                (void)parse.getCmdPrintTags(mod, cmd);
                (void)parse.getCmdInstruct(mod, cmd);
            }
        }
        (void)parse.getModCmds();
    } catch (const VyrIOException&) {
        // What the shell prints for a bad catalogue.
    }
    return 0;
}
