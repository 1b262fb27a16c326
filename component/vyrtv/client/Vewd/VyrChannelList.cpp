#include "VyrChannelList.h"

#include "SIConvert.h"
#include "VewdTrace.h"
#include "VyrChannel.h"

#define LOGD(fmt, ...) VEWD_D("VyrChannelList", fmt, ##__VA_ARGS__)

namespace UVA {

VyrChannelList::VyrChannelList() {
    LOGD("--\n");
}

VyrChannelList::~VyrChannelList() {
    LOGD("--\n");
}

unsigned long VyrChannelList::collectionLength() const {
    LOGD("--\n");
    return 1;
}

UVA_STATUS VyrChannelList::getCollectionItem(unsigned long index, UVAValueStatus* status,
                                             std::shared_ptr<UVAChannel>& item) const {
    LOGD("-- index=%ld\n", static_cast<long>(index));
    if (index == 0) {
        *status = UVA_VALUE;
        item = std::make_shared<VyrChannel>();
    } else {
        *status = UVA_UNDEFINED_VALUE;
    }
    return UVA_OK;
}

UVA_STATUS VyrChannelList::getChannel(const std::string& data, UVAValueStatus* status,
                                      std::shared_ptr<UVAChannel>& item) {
    LOGD("-- data[%s]\n", data.c_str());
    *status = UVA_VALUE;
    item = std::make_shared<VyrChannel>();
    return UVA_OK;
}

UVA_STATUS VyrChannelList::getChannelByTriplet(int onid, UVAValueStatus tsidStatus, int tsid, int sid,
                                               UVAValueStatus* status, std::shared_ptr<UVAChannel>& item) {
    LOGD("-- onid=%d,tsid status=%d,tsid=%d,sid=%d\n", onid, tsidStatus, tsid, sid);
    *status = UVA_VALUE;
    ETvMode mode = TV_MODE;
    SSERVICE_INFO service;
    SNETWORK_INFO network;
    ReadLastProgram(&mode, &service, &network);
    if (network.receiveMode == FE_RECEIVE_NONE) {
        return UVA_ERROR;
    }
    item = std::make_shared<VyrChannel>(ConvertToTypeID(network.receiveMode), UVA_VALUE, onid, tsidStatus,
                                        tsid, UVA_VALUE, sid, UVA_NULL_VALUE, 0, UVA_NULL_VALUE, "");
    return UVA_OK;
}

}  // namespace UVA
