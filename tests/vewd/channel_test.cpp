// Channels, the channel list and the channel configuration over the fixture
// station table.
#include <gtest/gtest.h>

#include "VyrChannel.h"
#include "VyrChannelConfig.h"
#include "VyrChannelList.h"
#include "vewd_support.h"

using UVA::VyrChannel;

namespace {

struct Seen {
    UVAValueStatus typeStatus;
    int type;
    int idType;
    std::string ccid;
    UVAValueStatus onidStatus;
    int onid;
    UVAValueStatus nidStatus;
    int nid;
    int tsid;
    int sid;
    int freq;
    std::string name;
};

Seen read(UVAChannel& c) {
    Seen s = {};
    EXPECT_EQ(c.getChannelType(&s.typeStatus, &s.type), UVA_OK);
    EXPECT_EQ(c.getIdType(&s.idType), UVA_OK);
    EXPECT_EQ(c.getCcid(s.ccid), UVA_OK);
    EXPECT_EQ(c.getOnid(&s.onidStatus, &s.onid), UVA_OK);
    EXPECT_EQ(c.getNid(&s.nidStatus, &s.nid), UVA_OK);
    EXPECT_EQ(c.getTsid(&s.tsid), UVA_OK);
    EXPECT_EQ(c.getSid(&s.sid), UVA_OK);
    EXPECT_EQ(c.getFreq(&s.freq), UVA_OK);
    EXPECT_EQ(c.getName(s.name), UVA_OK);
    return s;
}

void expectResolved(UVAChannel& c, int type, int idType, const std::string& ccid, int onid, int nid, int tsid,
                    int sid, int freq, const std::string& name) {
    Seen s = read(c);
    EXPECT_EQ(s.typeStatus, UVA_VALUE);
    EXPECT_EQ(s.type, type);
    EXPECT_EQ(s.idType, idType);
    EXPECT_EQ(s.ccid, ccid);
    EXPECT_EQ(s.onidStatus, UVA_VALUE);
    EXPECT_EQ(s.onid, onid);
    EXPECT_EQ(s.nidStatus, UVA_VALUE);
    EXPECT_EQ(s.nid, nid);
    EXPECT_EQ(s.tsid, tsid);
    EXPECT_EQ(s.sid, sid);
    EXPECT_EQ(s.freq, freq);
    EXPECT_EQ(s.name, name);
}

class Channels : public ::testing::Test {
protected:
    void SetUp() override { vewdtest::loadStations(); }
    vewdtest::Traces traces;
};

TEST_F(Channels, DefaultChannelIsTheLastProgramme) {
    CTVConfigClient::instance()->SetLastProgram(TV_MODE, 2);
    VyrChannel tv;
    expectResolved(tv, 0, 12, "ccid:1:2:4", 1, 7, 2, 4, 474000, "Two");

    CTVConfigClient::instance()->SetLastProgram(RADIO_MODE, 5);
    VyrChannel radio;
    expectResolved(radio, 1, 10, "ccid:10:20:30", 10, 8, 20, 30, 330000, "Radio A");

    // No TV or radio mode, or no readable last programme: the defaults.
    for (int rc : {0, -1}) {
        CTVConfigClient::instance()->SetLastProgram(static_cast<ETvMode>(3), 2, rc);
        VyrChannel none;
        Seen s = read(none);
        EXPECT_EQ(s.ccid, VyrChannel::kDummyCcid);
        EXPECT_EQ(s.name, "Test channel!");
        EXPECT_EQ(s.onidStatus, UVA_UNDEFINED_VALUE);
        EXPECT_EQ(s.nidStatus, UVA_UNDEFINED_VALUE);
        EXPECT_EQ(s.typeStatus, UVA_VALUE);
        EXPECT_EQ(s.type, 0);
        EXPECT_EQ(s.freq, 0);
    }
    EXPECT_TRUE(traces.has("D/VyrChannel::[VyrChannel "));
    EXPECT_TRUE(traces.has("]-- default create,get current progammer\n"));
}

TEST_F(Channels, TripletIsLookedUpAsTvThenRadio) {
    struct Row {
        const char* name;
        int idType;
        UVAValueStatus tsidStatus;
        int tsid;
        int onid;
        int sid;
        int wantIdType;
        int wantType;
        std::string wantCcid;
        int wantTsid;
    } rows[] = {
        {"tv", 12, UVA_VALUE, 2, 1, 3, 12, 0, "ccid:1:2:3", 2},
        {"radio", 10, UVA_VALUE, 20, 10, 30, 10, 1, "ccid:10:20:30", 20},
        // The tsid is used for the lookup whatever its status.
        {"tsid without a value found", 12, UVA_UNDEFINED_VALUE, 2, 1, 3, 12, 0, "ccid:1:2:3", 2},
        // ... and stored as 0 when nothing overwrites it.
        {"tsid without a value not found", 12, UVA_NULL_VALUE, 99, 1, 3, -1, 0, VyrChannel::kDummyCcid, 0},
        {"no match", 12, UVA_VALUE, 9, 9, 9, -1, 0, VyrChannel::kDummyCcid, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        traces.lines.clear();
        VyrChannel c(r.idType, UVA_VALUE, r.onid, r.tsidStatus, r.tsid, UVA_VALUE, r.sid, UVA_NULL_VALUE, 0,
                     UVA_NULL_VALUE, "");
        Seen s = read(c);
        EXPECT_EQ(s.idType, r.wantIdType);
        EXPECT_EQ(s.type, r.wantType);
        EXPECT_EQ(s.ccid, r.wantCcid);
        EXPECT_EQ(s.tsid, r.wantTsid);
        EXPECT_EQ(s.onidStatus, UVA_VALUE);
        EXPECT_EQ(s.onid, r.onid);
        bool warned =
            traces.has("paramer idType [" + std::to_string(r.idType) + "] not match mIdType [-1]\n");
        EXPECT_EQ(warned, r.wantIdType == -1);
        if (r.wantIdType == -1) {
            EXPECT_EQ(s.name, "Test channel!");
            EXPECT_EQ(s.nidStatus, UVA_UNDEFINED_VALUE);
            EXPECT_TRUE(traces.has("W/VyrChannel::[VyrChannel "));
        }
    }
    // A requested id type that differs from the found one is only a warning.
    VyrChannel other(11, UVA_VALUE, 1, UVA_VALUE, 2, UVA_VALUE, 3, UVA_NULL_VALUE, 0, UVA_NULL_VALUE, "");
    EXPECT_TRUE(traces.has("paramer idType [11] not match mIdType [12]\n"));
}

TEST_F(Channels, DescriptorChannelIsNotResolved) {
    VyrChannel c(12, "Z\x01\x02", 77);
    Seen s = read(c);
    std::string dsd;
    EXPECT_EQ(c.getDsd(dsd), UVA_OK);
    EXPECT_EQ(dsd, "Z\x01\x02");
    EXPECT_EQ(s.sid, 77);
    EXPECT_EQ(s.ccid, VyrChannel::kDummyCcid);
    EXPECT_TRUE(traces.has("]--idType:12, dsd[Z\x01\x02], sid=77\n"));
}

TEST_F(Channels, SettersAndTheOnidStatus) {
    VyrChannel c(12, "", 1);
    UVAValueStatus st = UVA_VALUE;
    int onid = -1;
    EXPECT_EQ(c.getOnid(&st, &onid), UVA_OK);
    EXPECT_EQ(st, UVA_UNDEFINED_VALUE);
    EXPECT_EQ(onid, 0);
    EXPECT_EQ(c.setOnid(UVA_UNDEFINED_VALUE, 5), UVA_OK);
    EXPECT_EQ(c.getOnid(&st, &onid), UVA_OK);
    EXPECT_EQ(onid, 0);
    EXPECT_EQ(c.setOnid(UVA_VALUE, 5), UVA_OK);
    EXPECT_EQ(c.getOnid(&st, &onid), UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    EXPECT_EQ(onid, 5);

    EXPECT_EQ(c.setChannelType(UVA_VALUE, 1), UVA_OK);
    EXPECT_EQ(c.setCcid("ccid:5:6:7"), UVA_OK);
    EXPECT_EQ(c.setNid(UVA_VALUE, 9), UVA_OK);
    EXPECT_EQ(c.setTsid(6), UVA_OK);
    EXPECT_EQ(c.setSid(7), UVA_OK);
    EXPECT_EQ(c.setName("Renamed"), UVA_OK);
    EXPECT_EQ(c.setDsd("D"), UVA_OK);
    Seen s = read(c);
    EXPECT_EQ(s.type, 1);
    EXPECT_EQ(s.ccid, "ccid:5:6:7");
    EXPECT_EQ(s.nidStatus, UVA_VALUE);
    EXPECT_EQ(s.nid, 9);
    EXPECT_EQ(s.tsid, 6);
    EXPECT_EQ(s.sid, 7);
    EXPECT_EQ(s.name, "Renamed");
}

TEST_F(Channels, ListHoldsTheCurrentChannel) {
    UVA::VyrChannelConfig config;
    std::shared_ptr<UVAChannelList> list;
    UVAValueStatus st = UVA_NULL_VALUE;
    ASSERT_EQ(config.getChannelList(&st, list), UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    ASSERT_NE(dynamic_cast<UVA::VyrChannelList*>(list.get()), nullptr);
    EXPECT_EQ(list->collectionLength(), 1u);

    std::shared_ptr<UVAChannel> item;
    ASSERT_EQ(list->getCollectionItem(0, &st, item), UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    ASSERT_NE(item, nullptr);
    expectResolved(*item, 0, 12, "ccid:1:2:4", 1, 7, 2, 4, 474000, "Two");

    std::shared_ptr<UVAChannel> untouched;
    st = UVA_VALUE;
    EXPECT_EQ(list->getCollectionItem(1, &st, untouched), UVA_OK);
    EXPECT_EQ(st, UVA_UNDEFINED_VALUE);
    EXPECT_EQ(untouched, nullptr);

    std::shared_ptr<UVAChannel> byText;
    ASSERT_EQ(list->getChannel("dvb://whatever", &st, byText), UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    ASSERT_NE(byText, nullptr);
    EXPECT_NE(byText, item);  // a fresh channel each time
    EXPECT_TRUE(traces.has("D/VyrChannelList::[getChannel "));
    EXPECT_TRUE(traces.has("]-- data[dvb://whatever]\n"));
}

TEST_F(Channels, ChannelByTriplet) {
    UVA::VyrChannelList list;
    UVAValueStatus st = UVA_NULL_VALUE;
    std::shared_ptr<UVAChannel> item;
    ASSERT_EQ(list.getChannelByTriplet(10, UVA_VALUE, 20, 30, &st, item), UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    ASSERT_NE(item, nullptr);
    // The id type comes from the last programme's network (terrestrial), the lookup finds the radio service.
    expectResolved(*item, 1, 10, "ccid:10:20:30", 10, 8, 20, 30, 330000, "Radio A");
    EXPECT_TRUE(traces.has("paramer idType [12] not match mIdType [10]\n"));

    // The last programme names no stored service: no network, an error, the item untouched.
    CTVConfigClient::instance()->SetLastProgram(TV_MODE, 77);
    std::shared_ptr<UVAChannel> none;
    EXPECT_EQ(list.getChannelByTriplet(1, UVA_VALUE, 2, 3, &st, none), UVA_ERROR);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
