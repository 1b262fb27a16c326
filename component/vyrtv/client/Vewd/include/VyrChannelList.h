#pragma once
// The browser's channel list: one element, always the current channel.
#include "UVAChannel.h"

namespace UVA {

class VyrChannelList : public UVAChannelList {
public:
    VyrChannelList();
    ~VyrChannelList() override;

    UVA_STATUS getCollectionItem(unsigned long index, UVAValueStatus* status,
                                 std::shared_ptr<UVAChannel>& item) const override;
    unsigned long collectionLength() const override;
    UVA_STATUS getChannel(const std::string& data, UVAValueStatus* status,
                          std::shared_ptr<UVAChannel>& item) override;
    UVA_STATUS getChannelByTriplet(int onid, UVAValueStatus tsidStatus, int tsid, int sid,
                                   UVAValueStatus* status, std::shared_ptr<UVAChannel>& item) override;
};

}  // namespace UVA
