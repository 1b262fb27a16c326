// The TV base client's reply readers against a TV base service that answers
// every request with the input: strings, string and word lists, counted lists,
// records, fixed blocks and the raw channel, each into buffers of exactly the
// size the interface gives. The service is a local binder object published in
// a private runtime folder, so the client reaches it the way it reaches the
// real one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <binder/Binder.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <utils/String16.h>

#include "Audio.h"
#include "Factory.h"
#include "HdmiCEC.h"
#include "Picture.h"
#include "SourceManager.h"
#include "SystemSetting.h"
#include "scratch_file.h"

using namespace android;

namespace {

std::string g_reply;

class HostileTvBase : public BBinder {
protected:
    status_t onTransact(uint32_t, const Parcel&, Parcel* reply, uint32_t) override {
        reply->setData(reinterpret_cast<const uint8_t*>(g_reply.data()), g_reply.size());
        return NO_ERROR;
    }
};

bool publish() {
    ::setenv("VYR_RUNTIME_DIR", scratchDir("tvbase", false).c_str(), 1);
    sp<IBinder> service = new HostileTvBase();
    return defaultServiceManager()->addService(String16("TVBaseService"), service, false, 0) == NO_ERROR;
}

void readEverything() {
    Factory* f = Factory::instance();
    std::vector<char> text(VYR_TV_STR_MAX);
    (void)f->getBarCode(text.data());
    (void)f->getPQBinVersion(text.data());
    (void)f->getInternetTime(text.data());
    std::vector<int> words(VYR_TV_ITEM_WORDS);
    (void)f->getFactoryItemValue(0, 0, 0, words.data());
    (void)f->getBurnKeyStatus(words.data());
    int count = 0;
    std::vector<int> counted(VYR_TV_LIST_MAX);
    (void)f->getSoundCurveCtlData(counted.data(), &count);
    (void)f->getLineODListTable();
    (void)f->getBurnKeyType("/data");
    std::vector<double> curve(16);
    (void)f->getSoundCurve(curve.data(), static_cast<int>(curve.size()));
    int rc = 0;
    (void)f->getColorTemp(0, &rc);
    (void)f->getOverscan(&rc);

    VYR_TV_SND_PEQ_ATTR_S peq;
    (void)Audio::instance()->getPEQAttr(&peq);
    (void)Audio::instance()->getOutputList();
    std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S> devices;
    (void)HdmiCEC::instance()->getDeviceListInfo(&devices);
    (void)Picture::instance()->getAvailAspectList();
    (void)Picture::instance()->getColorTempPara(&rc);
    (void)SourceManager::instance()->getSourceList();

    SystemSetting* s = SystemSetting::instance();
    (void)s->getBootVersion(text.data());
    std::vector<int> eep(64);
    (void)s->getEepMulti(0, eep.data(), static_cast<int>(eep.size()));
    std::vector<int> box(12);
    (void)s->getBoxOutputDispPara(box.data());
    (void)s->getSystemItemStrValue(0, 0, 0, text.data());
    std::vector<char> out(64);
    int outSize = static_cast<int>(out.size());
    (void)s->sendCmdToTVServer(0, nullptr, 0, out.data(), &outSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool published = publish();
    if (!published) {
        std::abort();
    }
    g_reply.assign(reinterpret_cast<const char*>(data), size);
    readEverything();
    return 0;
}
