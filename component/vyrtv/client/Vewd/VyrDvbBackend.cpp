#include "VyrDvbBackend.h"

#include <cstring>
#include <list>
#include <mutex>

#include "SIConvert.h"
#include "ShmMsg.h"
#include "StationTable.h"
#include "TVPlayer.h"
#include "TvServiceRequest.h"
#include "VewdTrace.h"

#define LOGD(fmt, ...) VEWD_D("DvbBackend", fmt, ##__VA_ARGS__)
#define LOGE(fmt, ...) VEWD_E("DvbBackend", fmt, ##__VA_ARGS__)

namespace UVA {

namespace {

typedef struct t_HbbtvTSFilter {
    uint8_t Used;
    uint16_t pid;
} SHbbtvTSFilter;

const int kFilterSlots = 32;
const uint8_t kNoSlot = 255;

SHbbtvTSFilter gTSFilters[kFilterSlots];
// Guards gTSFilters; held across the TV service request of a start or stop.
std::mutex gMtx;
CShmMsgDst demuxDataShm;

const char* const kShmName = "/shmmgr_3thmw";
const unsigned int kShmSize = 120320;
const int kShmFlags = 0x80000;

const int32_t kPlatformInit = 0x18009;
const int32_t kPlatformTerminate = 0x1800A;
const int32_t kStartFilter = 0x19001;
const int32_t kStopFilter = 0x19002;
const int32_t kPlatformFlags = 0x80000;

std::string ccidOf(unsigned onid, unsigned tsid, unsigned sid) {
    return "ccid:" + std::to_string(onid) + ":" + std::to_string(tsid) + ":" + std::to_string(sid);
}

// A macro, so that the lines name the operation that failed.
#define TRACE_FILTER_FAILURE(rc)                                                                \
    do {                                                                                        \
        LOGE("rc(%d) != 0. Maybe MP's path is changed, but you still use the old path!\n", rc); \
        LOGE("You have to stop/close filters and release/reserve demux.\n");                    \
    } while (0)

void DemuxDataCallBack(SShmMsgDataHead head, unsigned char* buffer, unsigned int length, void* user) {
    LOGD("filterid 0x%x,  type %d, Length %d\n", head.filter.handle, head.enType, length);
    if (head.enType != MW3TH_TS_BLOCK) {
        LOGD("filterid 0x%x,  type %d, Length %d\n", head.filter.handle, head.enType, length);
        return;
    }
    UVAClient* client = static_cast<VyrDvbBackend*>(user)->getClient();
    std::vector<unsigned char> bytes(buffer, buffer + length);
    if (client != nullptr) {
        client->sendEvent(new PidFilterDataEvent(head.filter.pid, bytes));
    }
}

}  // namespace

VyrDvbBackend::VyrDvbBackend(UVAClient* client) {
    LOGD("--\n");
    m_client = client;
    demuxDataShm.Init(kShmName, kShmSize, kShmFlags);
    demuxDataShm.setDataArrivedCallback(DemuxDataCallBack, this);
    LOGD("--%p\n", static_cast<void*>(this));
    int rc = TvServiceRequest({kPlatformInit, kPlatformFlags});
    if (rc != 0) {
        LOGE("rc(%d) != 0. tvserver Platform init fail !\n", rc);
    }
}

VyrDvbBackend::~VyrDvbBackend() {
    LOGD("--%p\n", static_cast<void*>(this));
    int rc = TvServiceRequest({kPlatformTerminate});
    if (rc != 0) {
        LOGE("rc(%d) != 0. tvserver Platform terminate fail !\n", rc);
    }
    // Joins the receiving thread: no block reaches this object afterwards.
    demuxDataShm.DeInit();
}

UVA_STATUS VyrDvbBackend::startPidFilter(unsigned short pid) {
    LOGD("-- begin\n");
    std::lock_guard<std::mutex> lk(gMtx);
    uint8_t slot = kNoSlot;
    for (int i = 0; i < kFilterSlots; ++i) {
        if (gTSFilters[i].Used == 0) {
            gTSFilters[i].Used = 1;
            gTSFilters[i].pid = pid;
            slot = static_cast<uint8_t>(i);
            break;
        }
    }
    if (slot == kNoSlot) {
        if (m_client != nullptr) {
            m_client->sendEvent(new PidFilterRequestResultEvent(pid, false));
        }
        return UVA_ERROR;
    }
    int rc = TvServiceRequest({kStartFilter, slot, 1, 1, pid});
    if (rc != 0) {
        // The slot stays claimed; a later stop of this pid frees it.
        TRACE_FILTER_FAILURE(rc);
        return UVA_ERROR;
    }
    if (m_client != nullptr) {
        m_client->sendEvent(new PidFilterRequestResultEvent(pid, true));
    }
    LOGD("-- end\n");
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::stopPidFilter(unsigned short pid) {
    std::lock_guard<std::mutex> lk(gMtx);
    int highest = -1;
    for (int i = 0; i < kFilterSlots; ++i) {
        if (gTSFilters[i].Used == 1 && gTSFilters[i].pid == pid) {
            gTSFilters[i].Used = 0;
            gTSFilters[i].pid = 0xFFFF;
            highest = i;
        }
    }
    if (highest < 0) {
        return UVA_ERROR;
    }
    int rc = TvServiceRequest({kStopFilter, highest, 1, 4});
    if (rc != 0) {
        TRACE_FILTER_FAILURE(rc);
        return UVA_ERROR;
    }
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getTunerState(TunerState& state) {
    SDvbSigPropertyInfo info = {};
    int rc = CTVPlayer::GetMainPlayer()->GetSignalPropertyInfo(&info);
    if (rc != 0) {
        LOGE("GetPlayingProgInfo fail=%d \n", rc);
        return UVA_ERROR;
    }
    state = info.sigLocked ? LOCKED : UNLOCKED;
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getBouquet(bool&, unsigned short&) {
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getDvbTriplet(unsigned short& onid, unsigned short& tsid, unsigned short& sid) {
    STvProgDetailInfo info = {};
    int rc = CTVPlayer::GetMainPlayer()->GetPlayingProgInfo(&info);
    if (rc != 0) {
        LOGE("GetPlayingProgInfo fail=%d \n", rc);
        return UVA_ERROR;
    }
    onid = info.originalNetworkId;
    tsid = info.transportstreamId;
    sid = info.serviceId;
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getDvbTime(long long&) {
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getCcid(std::string& ccid) {
    STvProgDetailInfo info = {};
    int rc = CTVPlayer::GetMainPlayer()->GetPlayingProgInfo(&info);
    if (rc != 0) {
        LOGE("GetPlayingProgInfo fail=%d \n", rc);
        return UVA_ERROR;
    }
    ccid = ccidOf(info.originalNetworkId, info.transportstreamId, info.serviceId);
    return UVA_OK;
}

UVA_STATUS VyrDvbBackend::getServiceList(std::vector<ServiceDetails>& list) {
    CStationTable* table = CStationTable::Instance();
    std::list<unsigned int> numbers;
    int rc = table->GetNetworkNumberByDeliveryType(TV_DELIVER_ALL, numbers);
    if (rc != 0) {
        LOGE("GetNetworkCount  fail = %d\n", rc);
        return UVA_ERROR;
    }
    for (unsigned int nr : numbers) {
        SNETWORK_INFO network = {};
        std::list<T_ServiceInfo> services;
        if (table->GetNetWorkByNetWordNr(static_cast<unsigned short>(nr), &network) != 0 ||
            table->GetServiceListByNetworkNode(nr, services) != 0) {
            continue;
        }
        for (const T_ServiceInfo& s : services) {
            ServiceDetails d;
            d.original_network_id = s.onid;
            d.transport_stream_id = s.tsid;
            d.service_id = s.serviceID;
            d.type_id = ConvertToTypeID(network.receiveMode);
            d.service_name.assign(s.logoString, strnlen(s.logoString, sizeof s.logoString));
            d.ccid = ccidOf(s.onid, s.tsid, s.serviceID);
            list.push_back(d);
        }
    }
    return UVA_OK;
}

}  // namespace UVA
