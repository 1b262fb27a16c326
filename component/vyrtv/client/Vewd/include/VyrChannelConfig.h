#pragma once
// Hands the browser its channel list.
#include "UVAChannel.h"

namespace UVA {

class VyrChannelConfig : public UVAChannelConfig {
public:
    VyrChannelConfig();
    ~VyrChannelConfig() override;

    UVA_STATUS getChannelList(UVAValueStatus* status, std::shared_ptr<UVAChannelList>& list) override;
};

}  // namespace UVA
