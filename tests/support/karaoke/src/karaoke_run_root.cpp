// The simulated kernel side of the karaoke service for the run command: the
// karaoke driver's sysfs nodes and one USB microphone of the engine's family
// ("0c76") laid into a device root.
//   karaoke_run_root [ROOT]   (default: $VYR_ROOT)
#include <cstdio>
#include <stdexcept>
#include <string>

#include "vyrhost/root_path.h"
#include "vyrtest/karaoke_nodes.h"
#include "vyrtest/sound_cards.h"
#include "vyrhost/usage.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        const bool asked = argc == 2 && vyrhost::isHelpArg(argv[1]);
        std::fprintf(asked ? stdout : stderr,
                     "usage: %s [ROOT]\n  lays the karaoke driver's nodes and one USB microphone under ROOT "
                     "(default VYR_ROOT)\n",
                     argv[0]);
        return asked ? 0 : 2;
    }
    const std::string root = argc == 2 ? argv[1] : vyrhost::rootPrefix();
    if (root.empty()) {
        std::fprintf(stderr, "%s: no root given and VYR_ROOT is not set\n", argv[0]);
        return 2;
    }
    if (!vyrtest::makeKaraokeNodes(root)) {
        std::fprintf(stderr, "%s: cannot lay the karaoke nodes under %s\n", argv[0], root.c_str());
        return 1;
    }
    vyrtest::SoundCardSpec mic;
    mic.id = "USBMIC\n";
    mic.modalias = "usb:v0C76p161Fd0100dc00dsc00dp00ic01isc01ip00in00\n";
    try {
        vyrtest::writeSoundCard(root, mic);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    std::printf("karaoke nodes and USB microphone card %u (0c76) laid under %s\n", mic.card, root.c_str());
    return 0;
}
