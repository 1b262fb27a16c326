#pragma once
// The TV's channel database: networks and their TV and radio services. Tests
// fill it as a fixture (Add*, Clear, FailNetworkNumbers).
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "TvmwTypes.h"

class CStationTable {
public:
    static CStationTable* Instance();

    // Each 0 on success, -1 when nothing matches.
    int GetProgNoFromIds(unsigned short onid, unsigned short tsid, unsigned short sid, ETvMode mode,
                         unsigned short* progNo);
    int GetTVServiceByProgno(unsigned short progNo, STV_SERVICE_INFO* info);
    int GetRDServiceByProgno(unsigned short progNo, SRD_SERVICE_INFO* info);
    int GetNetWorkByNetWordNr(unsigned short nr, SNETWORK_INFO* info);
    // A service of any mode on a network of receive mode `fe`.
    int GetProgByReceiveTrips(unsigned short* progNo, ETvMode* mode, FeReceiveMode fe, unsigned short tsid,
                              unsigned short onid, unsigned short sid);
    int GetNetworkNumberByDeliveryType(ETvDeliverType type, std::list<unsigned int>& numbers);
    int GetServiceListByNetworkNode(unsigned int nr, std::list<T_ServiceInfo>& services);

    // Programme numbers of one mode in ascending order.
    std::list<unsigned short> ProgNos(ETvMode mode);

    // Fixture.
    void AddNetwork(unsigned short nr, const SNETWORK_INFO& info);
    void AddService(ETvMode mode, unsigned short progNo, const std::string& name,
                    unsigned short networkNodeNr, unsigned short serviceId);
    // GetNetworkNumberByDeliveryType answers `code` (0: normally).
    void FailNetworkNumbers(int code);
    void Clear();

private:
    struct Service {
        ETvMode mode;
        SSERVICE_INFO info;
    };
    int serviceByProgNo(ETvMode mode, unsigned short progNo, SSERVICE_INFO* info);

    std::mutex m_lock;
    std::map<unsigned short, SNETWORK_INFO> m_networks;
    std::map<std::pair<int, unsigned short>, Service> m_services;  // (mode, progNo)
    int m_networkNumbersRc = 0;
};
