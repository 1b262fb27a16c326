#include "TVConfigClient.h"

#include "StationTable.h"

CTVConfigClient* CTVConfigClient::instance() {
    static CTVConfigClient client;
    return &client;
}

int CTVConfigClient::GetLastProgram(ETvMode* mode, int* progNo) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_lastRc == 0) {
        *mode = m_mode;
        *progNo = m_progNo;
    }
    return m_lastRc;
}

int CTVConfigClient::GetTvFavouriteListIndex(unsigned char* index) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_listRc == 0) {
        *index = m_list;
    }
    return m_listRc;
}

void CTVConfigClient::SetLastProgram(ETvMode mode, int progNo, int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_mode = mode;
    m_progNo = progNo;
    m_lastRc = rc;
}

void CTVConfigClient::SetTvFavouriteListIndex(unsigned char index, int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_list = index;
    m_listRc = rc;
}

CChannelManagement* CChannelManagement::instance() {
    static CChannelManagement management;
    return &management;
}

int CChannelManagement::GetNextPlayNo(int, unsigned short progNo, unsigned short* outProgNo, ETvMode* mode) {
    return step(progNo, outProgNo, mode, true);
}

int CChannelManagement::GetPrevPlayNo(int, unsigned short progNo, unsigned short* outProgNo, ETvMode* mode) {
    return step(progNo, outProgNo, mode, false);
}

void CChannelManagement::FailPlayNo(int rc) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_rc = rc;
}

int CChannelManagement::step(unsigned short progNo, unsigned short* outProgNo, ETvMode* mode, bool forward) {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        if (m_rc != 0) {
            return m_rc;
        }
    }
    std::list<unsigned short> nos = CStationTable::Instance()->ProgNos(*mode);
    if (nos.empty()) {
        return -1;
    }
    unsigned short pick = forward ? nos.front() : nos.back();
    if (forward) {
        for (unsigned short n : nos) {
            if (n > progNo) {
                pick = n;
                break;
            }
        }
    } else {
        for (auto it = nos.rbegin(); it != nos.rend(); ++it) {
            if (*it < progNo) {
                pick = *it;
                break;
            }
        }
    }
    *outProgNo = pick;
    return 0;
}
