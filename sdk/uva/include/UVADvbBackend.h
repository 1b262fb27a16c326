#pragma once
// The browser's interface to a DVB receiver: PID filters and their data, the
// tuner state, the current service and the stored services.
#include <string>
#include <vector>

#include "UVABackend.h"
#include "UVAEvent.h"

class UVADvbBackend : public UVABackend {
public:
    enum TunerState {
        UNKNOWN = 0,
        TUNED = 1,
        LOCKED = 2,
        UNLOCKED = 3,
        ERROR = 4,
    };

    struct ServiceDetails {
        unsigned short original_network_id = 0;
        unsigned short transport_stream_id = 0;
        unsigned short service_id = 0;
        unsigned short type_id = 0;
        std::string service_name;
        std::string ccid;
        std::string epg_service_ccid;
    };

    virtual UVA_STATUS startPidFilter(unsigned short) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS stopPidFilter(unsigned short) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getTunerState(TunerState&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getBouquet(bool&, unsigned short&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getDvbTriplet(unsigned short&, unsigned short&, unsigned short&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS getDvbTime(long long&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getCcid(std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getServiceList(std::vector<ServiceDetails>&) { return UVA_NOT_SUPPORTED; }
};
