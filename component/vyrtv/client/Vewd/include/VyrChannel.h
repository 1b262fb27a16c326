#pragma once
// A broadcast service for the browser, resolved from the channel database:
// the TV's last programme, or a DVB triplet.
#include <string>

#include "TvmwTypes.h"
#include "UVAChannel.h"

namespace UVA {

class VyrChannel : public UVAChannel {
public:
    static constexpr const char* kDummyCcid = "ccid:dummy.channel";

    // The current channel: the TV's last programme.
    VyrChannel();
    VyrChannel(int idType, UVAValueStatus onidStatus, int onid, UVAValueStatus tsidStatus, int tsid,
               UVAValueStatus sidStatus, int sid, UVAValueStatus sourceIDStatus, int sourceID,
               UVAValueStatus ipBroadcastIDStatus, const std::string& ipBroadcastID);
    // From a delivery-system descriptor: not resolved.
    VyrChannel(int idType, const std::string& dsd, int sid);
    ~VyrChannel() override;

    UVA_STATUS getChannelType(UVAValueStatus* status, int* type) override;
    UVA_STATUS getIdType(int* idType) override;
    UVA_STATUS getCcid(std::string& ccid) override;
    UVA_STATUS getOnid(UVAValueStatus* status, int* onid) override;
    UVA_STATUS getNid(UVAValueStatus* status, int* nid) override;
    UVA_STATUS getTsid(int* tsid) override;
    UVA_STATUS getSid(int* sid) override;
    UVA_STATUS getFreq(int* freq) override;
    UVA_STATUS getName(std::string& name) override;
    UVA_STATUS getDsd(std::string& dsd) override;
    UVA_STATUS setChannelType(UVAValueStatus status, int type) override;
    UVA_STATUS setCcid(const std::string& ccid) override;
    UVA_STATUS setOnid(UVAValueStatus status, int onid) override;
    UVA_STATUS setNid(UVAValueStatus status, int nid) override;
    UVA_STATUS setTsid(int tsid) override;
    UVA_STATUS setSid(int sid) override;
    UVA_STATUS setName(const std::string& name) override;
    UVA_STATUS setDsd(const std::string& dsd) override;

private:
    void resolve(ETvMode mode, unsigned short progNo);

    UVAValueStatus mChannelTypeStatus = UVA_VALUE;
    int mChannelType = 0;
    std::string mCcid = kDummyCcid;
    UVAValueStatus mOnidStatus = UVA_UNDEFINED_VALUE;
    int mOnid = 0;
    UVAValueStatus mNidStatus = UVA_UNDEFINED_VALUE;
    int mNid = 0;
    int mTsid = 0;
    int mSid = 0;
    std::string mName = "Test channel!";
    std::string mDsd;
    int mIdType = 0;
    int mFreq = 0;
};

// Reads the TV's last programme and its service and network records (zeroed
// when not found); false when the last programme cannot be read.
bool ReadLastProgram(ETvMode* mode, SSERVICE_INFO* service, SNETWORK_INFO* network);

}  // namespace UVA
