#include "StationTable.h"

#include <cstring>

CStationTable* CStationTable::Instance() {
    static CStationTable table;
    return &table;
}

int CStationTable::GetProgNoFromIds(unsigned short onid, unsigned short tsid, unsigned short sid,
                                    ETvMode mode, unsigned short* progNo) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (const auto& entry : m_services) {
        const Service& s = entry.second;
        auto net = m_networks.find(s.info.networkNodeNr);
        if (s.mode == mode && s.info.serviceId == sid && net != m_networks.end() &&
            net->second.originalNetworkId == onid && net->second.transportstreamId == tsid) {
            *progNo = s.info.progNo;
            return 0;
        }
    }
    return -1;
}

int CStationTable::serviceByProgNo(ETvMode mode, unsigned short progNo, SSERVICE_INFO* info) {
    std::lock_guard<std::mutex> lk(m_lock);
    auto it = m_services.find({mode, progNo});
    if (it == m_services.end()) {
        return -1;
    }
    *info = it->second.info;
    return 0;
}

int CStationTable::GetTVServiceByProgno(unsigned short progNo, STV_SERVICE_INFO* info) {
    return serviceByProgNo(TV_MODE, progNo, info);
}

int CStationTable::GetRDServiceByProgno(unsigned short progNo, SRD_SERVICE_INFO* info) {
    return serviceByProgNo(RADIO_MODE, progNo, info);
}

int CStationTable::GetNetWorkByNetWordNr(unsigned short nr, SNETWORK_INFO* info) {
    std::lock_guard<std::mutex> lk(m_lock);
    auto it = m_networks.find(nr);
    if (it == m_networks.end()) {
        return -1;
    }
    *info = it->second;
    return 0;
}

int CStationTable::GetProgByReceiveTrips(unsigned short* progNo, ETvMode* mode, FeReceiveMode fe,
                                         unsigned short tsid, unsigned short onid, unsigned short sid) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (const auto& entry : m_services) {
        const Service& s = entry.second;
        auto net = m_networks.find(s.info.networkNodeNr);
        if (s.info.serviceId == sid && net != m_networks.end() && net->second.receiveMode == fe &&
            net->second.originalNetworkId == onid && net->second.transportstreamId == tsid) {
            *progNo = s.info.progNo;
            *mode = s.mode;
            return 0;
        }
    }
    return -1;
}

int CStationTable::GetNetworkNumberByDeliveryType(ETvDeliverType type, std::list<unsigned int>& numbers) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_networkNumbersRc != 0) {
        return m_networkNumbersRc;
    }
    for (const auto& net : m_networks) {
        FeReceiveMode fe = net.second.receiveMode;
        bool match = type == TV_DELIVER_ALL ||
                     (type == TV_DELIVER_TERRESTRIAL && (fe == FE_RECEIVE_DVBT || fe == FE_RECEIVE_DVBT2)) ||
                     (type == TV_DELIVER_CABLE && (fe == FE_RECEIVE_DVBC || fe == FE_RECEIVE_DVBC2)) ||
                     (type == TV_DELIVER_SATELLITE && (fe == FE_RECEIVE_DVBS || fe == FE_RECEIVE_DVBS2));
        if (match) {
            numbers.push_back(net.first);
        }
    }
    return 0;
}

int CStationTable::GetServiceListByNetworkNode(unsigned int nr, std::list<T_ServiceInfo>& services) {
    std::lock_guard<std::mutex> lk(m_lock);
    auto net = m_networks.find(static_cast<unsigned short>(nr));
    if (nr > 0xFFFF || net == m_networks.end()) {
        return -1;
    }
    for (const auto& entry : m_services) {
        const Service& s = entry.second;
        if (s.info.networkNodeNr != nr) {
            continue;
        }
        T_ServiceInfo t = {};
        t.serviceID = s.info.serviceId;
        std::memcpy(t.logoString, s.info.logoString, sizeof t.logoString);
        t.serviceType = s.mode == TV_MODE ? 1 : 2;
        t.onid = net->second.originalNetworkId;
        t.tsid = net->second.transportstreamId;
        t.networkid = net->second.networkID;
        t.frequency = net->second.dvbFrequency;
        t.progNo = s.info.progNo;
        services.push_back(t);
    }
    return 0;
}

std::list<unsigned short> CStationTable::ProgNos(ETvMode mode) {
    std::lock_guard<std::mutex> lk(m_lock);
    std::list<unsigned short> out;
    for (const auto& entry : m_services) {
        if (entry.second.mode == mode) {
            out.push_back(entry.second.info.progNo);
        }
    }
    return out;
}

void CStationTable::AddNetwork(unsigned short nr, const SNETWORK_INFO& info) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_networks[nr] = info;
}

void CStationTable::AddService(ETvMode mode, unsigned short progNo, const std::string& name,
                               unsigned short networkNodeNr, unsigned short serviceId) {
    std::lock_guard<std::mutex> lk(m_lock);
    Service s = {};
    s.mode = mode;
    std::strncpy(s.info.logoString, name.c_str(), sizeof s.info.logoString - 1);
    s.info.networkNodeNr = networkNodeNr;
    s.info.serviceId = serviceId;
    s.info.progNo = progNo;
    m_services[{mode, progNo}] = s;
}

void CStationTable::FailNetworkNumbers(int code) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_networkNumbersRc = code;
}

void CStationTable::Clear() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_networks.clear();
    m_services.clear();
    m_networkNumbersRc = 0;
}
