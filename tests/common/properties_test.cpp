#include <gtest/gtest.h>

#include <cutils/properties.h>

#include "vyrtest/temp_root.h"

TEST(Properties, SetGetDefaultAndBadKeys) {
    vyrtest::TempRoot root;
    char v[PROPERTY_VALUE_MAX];
    EXPECT_EQ(property_get("media.debug", v, "dflt"), 4);
    EXPECT_STREQ(v, "dflt");
    EXPECT_EQ(property_get("media.debug", v, nullptr), 0);
    EXPECT_STREQ(v, "");

    ASSERT_EQ(property_set("media.debug", "1"), 0);
    EXPECT_EQ(property_get("media.debug", v, "dflt"), 1);
    EXPECT_STREQ(v, "1");
    EXPECT_TRUE(root.exists("/data/property/media.debug"));

    EXPECT_EQ(property_set("../escape", "1"), -1);
    EXPECT_EQ(property_set("k", std::string(PROPERTY_VALUE_MAX, 'x').c_str()), -1);
    EXPECT_FALSE(root.exists("/data/escape"));
}
