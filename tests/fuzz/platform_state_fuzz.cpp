// The platform stand-in's state file (any bytes a previous run or a hand may
// have left), loaded over the defaults, then every answer the stand-in gives
// read into the platform client's records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QuorinRecords.h"
#include "platform_state.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = scratchDir("platform", true);
    if (!writeScratch(root + "/platform.json", std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    quorin::standin::PlatformState state;
    std::string error;
    if (!state.load("/platform.json", &error)) {
        return 0;
    }
    pemora::ipc::DeviceInfo device;
    pemora::ipc::fromJson(state.get("deviceInfo"), device);
    pemora::ipc::NetInfo net;
    pemora::ipc::fromJson(state.get("netInfo"), net);
    pemora::ipc::BtInfo bt;
    pemora::ipc::fromJson(state.get("btInfo"), bt);
    for (const char* key : {"volume", "mute", "soundOutput", "usbDiskPath", "zenAI", "voiceControlReply"}) {
        (void)state.get(key);
    }
    (void)state.snapshot();
    return 0;
}
