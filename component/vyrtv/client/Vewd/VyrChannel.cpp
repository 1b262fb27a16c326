#include "VyrChannel.h"

#include <cstdio>
#include <cstring>

#include "SIConvert.h"
#include "StationTable.h"
#include "TVConfigClient.h"
#include "VewdTrace.h"

#define LOGD(fmt, ...) VEWD_D("VyrChannel", fmt, ##__VA_ARGS__)
#define LOGW(fmt, ...) VEWD_W("VyrChannel", fmt, ##__VA_ARGS__)

namespace UVA {

namespace {

std::string ccidOf(int onid, int tsid, int sid) {
    return "ccid:" + std::to_string(onid) + ":" + std::to_string(tsid) + ":" + std::to_string(sid);
}

// The service record of progNo in mode and its network; each zeroed when not read.
void readService(ETvMode mode, unsigned short progNo, SSERVICE_INFO* service, SNETWORK_INFO* network) {
    *service = {};
    *network = {};
    CStationTable* table = CStationTable::Instance();
    int rc = mode == TV_MODE ? table->GetTVServiceByProgno(progNo, service)
                             : table->GetRDServiceByProgno(progNo, service);
    if (rc == 0) {
        table->GetNetWorkByNetWordNr(service->networkNodeNr, network);
    }
}

}  // namespace

bool ReadLastProgram(ETvMode* mode, SSERVICE_INFO* service, SNETWORK_INFO* network) {
    *service = {};
    *network = {};
    int progNo = 0;
    if (CTVConfigClient::instance()->GetLastProgram(mode, &progNo) != 0) {
        return false;
    }
    if (*mode == TV_MODE || *mode == RADIO_MODE) {
        readService(*mode, static_cast<unsigned short>(progNo), service, network);
    }
    return true;
}

VyrChannel::VyrChannel() {
    LOGD("-- default create,get current progammer\n");
    ETvMode mode = TV_MODE;
    int progNo = 0;
    if (CTVConfigClient::instance()->GetLastProgram(&mode, &progNo) == 0 &&
        (mode == TV_MODE || mode == RADIO_MODE)) {
        resolve(mode, static_cast<unsigned short>(progNo));
    }
}

VyrChannel::VyrChannel(int idType, UVAValueStatus /*onidStatus*/, int onid, UVAValueStatus tsidStatus,
                       int tsid, UVAValueStatus sidStatus, int sid, UVAValueStatus, int, UVAValueStatus,
                       const std::string&) {
    mOnidStatus = UVA_VALUE;
    mOnid = onid;
    mTsid = tsidStatus == UVA_VALUE ? tsid : 0;
    mSid = sidStatus == UVA_VALUE ? sid : 0;
    LOGD("--idType:%d, tsid_value_status %d, sid_value_status %d\n", idType, tsidStatus, sidStatus);
    LOGD("--mOnid:%d, mTsid %d, mSid %d\n", mOnid, mTsid, mSid);
    // The lookup takes the given tsid even when its status says it is not a value.
    CStationTable* table = CStationTable::Instance();
    unsigned short progNo = 0;
    auto u16 = [](int v) { return static_cast<unsigned short>(v); };
    if (table->GetProgNoFromIds(u16(onid), u16(tsid), u16(sid), TV_MODE, &progNo) == 0 && progNo != 0) {
        resolve(TV_MODE, progNo);
    } else if (table->GetProgNoFromIds(u16(onid), u16(tsid), u16(sid), RADIO_MODE, &progNo) == 0 &&
               progNo != 0) {
        resolve(RADIO_MODE, progNo);
    } else {
        mIdType = -1;
    }
    if (mIdType != idType) {
        LOGW("paramer idType [%d] not match mIdType [%d]\n", idType, mIdType);
    }
}

VyrChannel::VyrChannel(int idType, const std::string& dsd, int sid) {
    mDsd = dsd;
    mSid = sid;
    LOGD("--idType:%d, dsd[%s], sid=%d\n", idType, dsd.c_str(), sid);
}

VyrChannel::~VyrChannel() {
    std::printf("| virtual UVA::VyrChannel::~VyrChannel()\n");
}

void VyrChannel::resolve(ETvMode mode, unsigned short progNo) {
    SSERVICE_INFO service;
    SNETWORK_INFO network;
    readService(mode, progNo, &service, &network);
    mChannelTypeStatus = UVA_VALUE;
    mChannelType = mode == TV_MODE ? 0 : 1;
    mCcid = ccidOf(network.originalNetworkId, network.transportstreamId, service.serviceId);
    mOnidStatus = UVA_VALUE;
    mOnid = network.originalNetworkId;
    mNidStatus = UVA_VALUE;
    mNid = network.networkID;
    mTsid = network.transportstreamId;
    mSid = service.serviceId;
    mName.assign(service.logoString, strnlen(service.logoString, sizeof service.logoString));
    mIdType = ConvertToTypeID(network.receiveMode);
    mFreq = network.dvbFrequency;
}

UVA_STATUS VyrChannel::getChannelType(UVAValueStatus* status, int* type) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getChannelType(UVAValueStatus*, int*)\n");
    *status = mChannelTypeStatus;
    *type = mChannelType;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getIdType(int* idType) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getIdType(int*)\n");
    *idType = mIdType;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getCcid(std::string& ccid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getCcid(std::string&)\n");
    ccid = mCcid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getOnid(UVAValueStatus* status, int* onid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getOnid(UVAValueStatus*, int*)\n");
    *status = mOnidStatus;
    *onid = mOnidStatus == UVA_VALUE ? mOnid : 0;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getNid(UVAValueStatus* status, int* nid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getNid(UVAValueStatus*, int*)\n");
    *status = mNidStatus;
    *nid = mNid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getTsid(int* tsid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getTsid(int*)\n");
    *tsid = mTsid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getSid(int* sid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getSid(int*)\n");
    *sid = mSid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getFreq(int* freq) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getFreq(int*) - freq: %d\n", mFreq);
    *freq = mFreq;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getName(std::string& name) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getName(std::string&)\n");
    name = mName;
    return UVA_OK;
}

UVA_STATUS VyrChannel::getDsd(std::string& dsd) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::getDsd(std::string&)\n");
    dsd = mDsd;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setChannelType(UVAValueStatus status, int type) {
    std::printf(
        "| virtual UVA_STATUS UVA::VyrChannel::setChannelType(UVAValueStatus, int) - channelType status: "
        "%d, channelType: %d\n",
        status, type);
    mChannelTypeStatus = status;
    mChannelType = type;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setCcid(const std::string& ccid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::setCcid(const std::string&) - ccid: %s\n",
                ccid.c_str());
    mCcid = ccid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setOnid(UVAValueStatus status, int onid) {
    std::printf(
        "| virtual UVA_STATUS UVA::VyrChannel::setOnid(UVAValueStatus, int) - onid status: %d, onid: %d\n",
        status, onid);
    mOnidStatus = status;
    mOnid = onid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setNid(UVAValueStatus status, int nid) {
    std::printf(
        "| virtual UVA_STATUS UVA::VyrChannel::setNid(UVAValueStatus, int) - nid status: %d, nid: %d\n",
        status, nid);
    mNidStatus = status;
    mNid = nid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setTsid(int tsid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::setTsid(int) - tsid: %d\n", tsid);
    mTsid = tsid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setSid(int sid) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::setSid(int) - sid: %d\n", sid);
    mSid = sid;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setName(const std::string& name) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::setName(const std::string&) - name: %s\n",
                name.c_str());
    mName = name;
    return UVA_OK;
}

UVA_STATUS VyrChannel::setDsd(const std::string& dsd) {
    std::printf("| virtual UVA_STATUS UVA::VyrChannel::setDsd(const std::string&) - dsd: %s\n", dsd.c_str());
    mDsd = dsd;
    return UVA_OK;
}

}  // namespace UVA
