#pragma once
// The TV's stored settings the browser backend reads: the last programme and
// the favourite list in use. Tests set them (Set*).
#include <mutex>

#include "TvmwTypes.h"

class CTVConfigClient {
public:
    static CTVConfigClient* instance();

    // 0 on success; the scripted failure code otherwise.
    int GetLastProgram(ETvMode* mode, int* progNo);
    int GetTvFavouriteListIndex(unsigned char* index);

    void SetLastProgram(ETvMode mode, int progNo, int rc = 0);
    void SetTvFavouriteListIndex(unsigned char index, int rc = 0);

private:
    std::mutex m_lock;
    ETvMode m_mode = TV_MODE;
    int m_progNo = 0;
    int m_lastRc = 0;
    unsigned char m_list = 0;
    int m_listRc = 0;
};

// Programme order of the favourite lists: the next and previous programme.
class CChannelManagement {
public:
    static CChannelManagement* instance();

    // 0 with the programme after (before) progNo in *mode, wrapping; -1 when
    // the mode has no programme, or the scripted failure code.
    int GetNextPlayNo(int list, unsigned short progNo, unsigned short* outProgNo, ETvMode* mode);
    int GetPrevPlayNo(int list, unsigned short progNo, unsigned short* outProgNo, ETvMode* mode);

    void FailPlayNo(int rc);

private:
    int step(unsigned short progNo, unsigned short* outProgNo, ETvMode* mode, bool forward);

    std::mutex m_lock;
    int m_rc = 0;
};
