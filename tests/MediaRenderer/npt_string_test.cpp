// The renderer's UPnP text type: splitting (seek targets), case-blind prefixes (URI schemes), bounds.
#include <gtest/gtest.h>

#include "npt_string.h"

TEST(NptString, SplitKeepsEmptyPartsAndTheTail) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"01:02:03", {"01", "02", "03"}},
        {"5:30", {"5", "30"}},
        {"a::b", {"a", "", "b"}},
        {":", {"", ""}},
        {"", {""}},
        {"01:02:03.500", {"01", "02", "03.500"}},
    };
    for (const Case& c : cases) {
        std::vector<NPT_String> got = NPT_String(c.text).Split(":");
        ASSERT_EQ(c.parts.size(), got.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_STREQ(c.parts[i].c_str(), got[i].GetChars()) << c.text << " part " << i;
        }
    }
}

TEST(NptString, ComparesAndFindsWithOrWithoutCase) {
    NPT_String uri("HtTp://host/a.mp3");
    EXPECT_TRUE(uri.StartsWith("http://", true));
    EXPECT_FALSE(uri.StartsWith("http://"));
    EXPECT_FALSE(NPT_String("http:").StartsWith("http://", true)) << "shorter than the prefix";
    EXPECT_EQ(0, uri.Compare("http://HOST/A.MP3", true));
    EXPECT_NE(0, uri.Compare("http://host/a.mp3"));
    EXPECT_LT(NPT_String("abc").Compare("abd"), 0);
    EXPECT_GT(NPT_String("abcd").Compare("abc"), 0);
    EXPECT_EQ(11, uri.Find("/A.", 0, true));
    EXPECT_EQ(-1, uri.Find("/A."));
    EXPECT_EQ(-1, uri.Find("http", 1, true));
}

TEST(NptString, SubStringStaysInBounds) {
    NPT_String target("01:02:03.500");
    EXPECT_STREQ("01:02:03", target.Left(8).GetChars());
    EXPECT_STREQ("500", target.SubString(9).GetChars());
    EXPECT_STREQ("", target.SubString(40, 2).GetChars());
    EXPECT_STREQ("0", target.SubString(11, 10).GetChars());
    EXPECT_EQ(12u, target.GetLength());
    NPT_String none(static_cast<const char*>(nullptr));
    EXPECT_TRUE(none.IsEmpty());
}
