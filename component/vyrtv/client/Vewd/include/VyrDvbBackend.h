#pragma once
// The browser's DVB receiver: PID filters opened and closed by the TV
// service, their data from the shared-memory receiver, and the current and
// stored services from the middleware.
#include <string>
#include <vector>

#include "UVADvbBackend.h"

namespace UVA {

class VyrDvbBackend : public UVADvbBackend {
public:
    explicit VyrDvbBackend(UVAClient* client);
    ~VyrDvbBackend() override;

    UVA_STATUS startPidFilter(unsigned short pid) override;
    UVA_STATUS stopPidFilter(unsigned short pid) override;
    UVA_STATUS getTunerState(TunerState& state) override;
    UVA_STATUS getBouquet(bool& available, unsigned short& id) override;
    UVA_STATUS getDvbTriplet(unsigned short& onid, unsigned short& tsid, unsigned short& sid) override;
    UVA_STATUS getDvbTime(long long& time) override;
    UVA_STATUS getCcid(std::string& ccid) override;
    UVA_STATUS getServiceList(std::vector<ServiceDetails>& list) override;

    UVAClient* getClient() { return m_client; }

private:
    UVAClient* m_client;
};

}  // namespace UVA
