// The panel files a factory partition holds, as the panel controller reads
// them: board.ini with the panel list and sizes, and the panel attribute ini.
// Input: board.ini, then a 0 byte and the attribute ini.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VyrHalPanelCtrl.h"
#include "amlapi_panel.h"
#include "scratch_file.h"
#include "vyrsoc/sim.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/sleep_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string dir = scratchDir("panel", true);
        // The flash reads wait between tries; nothing here is worth waiting for.
        vyrhost::setSleepHook([](uint64_t) {});
        vyrhost::makeDirs(dir + "/dev", 0755);
        vyrhost::makeDirs(dir + "/atv/db", 0755);
        vyrhost::makeDirs(dir + "/factory/atv/panel/M5500_TVA", 0755);
        writeScratch(dir + "/dev/ubootenv",
                     "ubootenv.var.ro.build.vyrmodel=M5500\nubootenv.var.ro.build.vyrtype=TVA\n");
        return dir;
    }();
    // The SoC stand-in logs every call; a fresh log per input keeps memory flat.
    vyrsoc::sim::reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\0');
    writeScratch(root + "/factory/atv/panel/M5500_TVA/board.ini", text.substr(0, cut));
    writeScratch(root + "/atv/db/aml_panel.ini",
                 cut == std::string::npos ? std::string() : text.substr(cut + 1));
    VyrHalPanelCtrl* panel = VyrHalPanelCtrl::instance();
    panel->getVyrmode_type();
    (void)panel->loadBoardIniFile();
    std::string list;
    (void)panel->getPanelNameList(list);
    U32 total = 0, index = 0;
    (void)panel->getTotalNum(&total, &index);
    char panelSize[16] = {};
    (void)panel->getPanelSize(panelSize);
    (void)PanelcusIntfAttr_Init("/atv/db/aml_panel.ini");
    return 0;
}
