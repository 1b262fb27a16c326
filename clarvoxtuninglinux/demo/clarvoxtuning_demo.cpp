// Drives the karaoke engine's facade: callbacks that only log, start-up, and
// a suspend and resume every minute, until it is killed.
#include "ClarvoxTuningEngine.h"
#include "QuorinClient.h"
#include "qv_platform.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/usage.h"

namespace {

void onMicPower(int power) {
    QVLOGD("[%s]%s, mic power is changed to %d\n", power);
}

void onMicVolume(int volume) {
    QVLOGD("[%s]%s, mic volume is changed to %d\n", volume);
}

void onEffect(int effect) {
    QVLOGD("[%s]%s, effect is changed to %d\n", effect);
}

void onDongle(int state) {
    QVLOGD("[%s]%s, dongle is %s\n", state == 1 ? "connected" : "disconnected");
}

}  // namespace

int main(int argc, char** argv) {
    const int rc = vyrhost::checkArgs(argc, argv,
                                      "usage: clarvoxtuning_demo\n"
                                      "  drives the karaoke engine: microphone on, its events printed\n");
    if (rc >= 0) {
        return rc;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    ferrant::service::ClarvoxTuningEngine& engine = ferrant::service::ClarvoxTuningEngine::getInstance();
    engine.setEventCallback(0, reinterpret_cast<void*>(onMicPower));
    engine.setEventCallback(1, reinterpret_cast<void*>(onMicVolume));
    engine.setEventCallback(2, reinterpret_cast<void*>(onEffect));
    engine.setEventCallback(3, reinterpret_cast<void*>(onDongle));
    engine.initialize();
    while (!pemora::ipc::QuorinClient::getInstance().init()) {
        QVLOG_TAG(QvLogLevel_ERROR, "[%s]QuorinClient init failed\n");
        vyrhost::sleepMs(500);
    }
    engine.enableMicphone(true);
    for (;;) {
        vyrhost::sleepMs(30000);
        engine.enterStr();
        engine.getMicPower();
        engine.getVersionInfo("mic", "firmware");
        engine.getNumberofConnectedFerrantMics();
        vyrhost::sleepMs(30000);
        engine.exitStr();
    }
}
