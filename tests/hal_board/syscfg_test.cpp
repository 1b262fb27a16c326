// System configuration attributes over the boot-loader environment file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VyrSysCfg.h"
#include "amlapi_device.h"
#include "vyr_board_defaults.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

TEST(SysCfg, DefaultsWhenTheBootLoaderKeepsNone) {
    vyrtest::TempRoot root;
    char model[VYR_SYSCFG_VALUE_SIZE] = "old";
    char type[VYR_SYSCFG_VALUE_SIZE] = "old";
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrmodel", model, "unused"), 0);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrtype", type, "unused"), 0);
    std::string text = out.finish();
    EXPECT_STREQ(model, VYR_DEFAULT_BOARD_MODEL);
    EXPECT_EQ(std::strlen(model), 5u);
    EXPECT_STREQ(type, VYR_DEFAULT_PRODUCT_TYPE);
    EXPECT_EQ(std::strlen(type), 3u);
    EXPECT_NE(text.find("[I:VYRHAL@SYSCFG]VyrHalSysCfgGetAttr:"), std::string::npos);
    EXPECT_NE(text.find("  key:ro.build.vyrmodel value:" VYR_DEFAULT_BOARD_MODEL " \r\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("[E:VYRHAL@SYSCFG][func: "), std::string::npos);
    root.write("/dev/ubootenv", "ubootenv.var.other=1\n");
    std::strcpy(model, "old");
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrmodel", model, nullptr), 0);
    EXPECT_STREQ(model, VYR_DEFAULT_BOARD_MODEL) << "the variable itself is missing";
}

TEST(SysCfg, ValuesFromTheBootLoader) {
    vyrtest::TempRoot root;
    root.write("/dev/ubootenv",
               "ubootenv.var.ro.build.vyrmodelx=wrong\nubootenv.var.ro.build.vyrmodel=M5500\n"
               "ubootenv.var.ro.build.vyrtype=TVA\n");
    char model[VYR_SYSCFG_VALUE_SIZE] = {0};
    char type[VYR_SYSCFG_VALUE_SIZE] = {0};
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrmodel", model, nullptr), 0);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrtype", type, nullptr), 0);
    EXPECT_STREQ(model, "M5500");
    EXPECT_STREQ(type, "TVA");
    // Setting stores nothing.
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(VyrSysCfgSetAttr("ro.build.vyrmodel", "NEW01"), 0);
    EXPECT_NE(out.finish().find("key:ro.build.vyrmodel value:NEW01 \r\n\n"), std::string::npos);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrmodel", model, nullptr), 0);
    EXPECT_STREQ(model, "M5500");
}

TEST(SysCfg, UnknownKeyLeavesTheBufferAlone) {
    vyrtest::TempRoot root;
    root.write("/dev/ubootenv", "ubootenv.var.ro.build.other=X\n");
    char value[VYR_SYSCFG_VALUE_SIZE];
    std::memset(value, 'Z', sizeof value);  // not even terminated
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.other", value, "default"), 0);
    EXPECT_EQ(VyrSysCfgGetAttr(nullptr, value, "default"), 0);
    for (char c : value) {
        EXPECT_EQ(c, 'Z');
    }
    EXPECT_EQ(VyrSysCfgSetAttr("ro.build.other", "v"), 0);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrtype", nullptr, nullptr), -1);
}

TEST(SysCfg, LongBootVariableStaysInsideTheBuffer) {
    vyrtest::TempRoot root;
    root.write("/dev/ubootenv", "ubootenv.var.ro.build.vyrmodel=" + std::string(400, 'L') + "\n");
    unsigned char area[3 * VYR_SYSCFG_VALUE_SIZE];
    std::memset(area, 0xAB, sizeof area);
    char* value = reinterpret_cast<char*>(area + VYR_SYSCFG_VALUE_SIZE);
    EXPECT_EQ(VyrSysCfgGetAttr("ro.build.vyrmodel", value, nullptr), 0);
    EXPECT_EQ(std::string(value), std::string(VYR_SYSCFG_VALUE_SIZE - 1, 'L'));
    for (int i = 0; i < VYR_SYSCFG_VALUE_SIZE; ++i) {
        EXPECT_EQ(area[i], 0xAB) << i;
        EXPECT_EQ(area[2 * VYR_SYSCFG_VALUE_SIZE + i], 0xAB) << i;
    }
    // The environment reader cuts its own copy too.
    std::string big(DEV_UBOOTENV_VALUE_SIZE + 16, '\xAB');
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.ro.build.vyrmodel", &big[0]), 0);
    EXPECT_EQ(std::strlen(big.c_str()), static_cast<size_t>(DEV_UBOOTENV_VALUE_SIZE - 1));
    EXPECT_EQ(big[DEV_UBOOTENV_VALUE_SIZE], '\xAB');
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.ro.build.vyrmodel", nullptr), -1);
}
