#pragma once
// Broadcast services as the browser sees them: a channel, a list of channels
// and the configuration that hands out the list. Every operation of the base
// classes answers UVA_NOT_SUPPORTED until a backend overrides it.
#include <memory>
#include <string>

#include "UVATypes.h"

class UVAChannel {
public:
    virtual ~UVAChannel() = default;

    virtual UVA_STATUS getChannelType(UVAValueStatus*, int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getIdType(int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getCcid(std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getOnid(UVAValueStatus*, int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getNid(UVAValueStatus*, int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getTsid(int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getSid(int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getFreq(int*) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getName(std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS getDsd(std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setChannelType(UVAValueStatus, int) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setCcid(const std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setOnid(UVAValueStatus, int) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setNid(UVAValueStatus, int) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setTsid(int) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setSid(int) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setName(const std::string&) { return UVA_NOT_SUPPORTED; }
    virtual UVA_STATUS setDsd(const std::string&) { return UVA_NOT_SUPPORTED; }
};

class UVAChannelList {
public:
    virtual ~UVAChannelList() = default;

    virtual UVA_STATUS getCollectionItem(unsigned long, UVAValueStatus*, std::shared_ptr<UVAChannel>&) const {
        return UVA_NOT_SUPPORTED;
    }
    virtual unsigned long collectionLength() const { return 0; }
    virtual UVA_STATUS getChannel(const std::string&, UVAValueStatus*, std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
    virtual UVA_STATUS getChannelByTriplet(int, UVAValueStatus, int, int, UVAValueStatus*,
                                           std::shared_ptr<UVAChannel>&) {
        return UVA_NOT_SUPPORTED;
    }
};

class UVAChannelConfig {
public:
    virtual ~UVAChannelConfig() = default;

    virtual UVA_STATUS getChannelList(UVAValueStatus*, std::shared_ptr<UVAChannelList>&) {
        return UVA_NOT_SUPPORTED;
    }
};
