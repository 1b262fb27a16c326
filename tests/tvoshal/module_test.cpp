// The module record and device as the outside loader and host meet them.
#include <dlfcn.h>

#include <functional>
#include <regex>

#include "frontend_fixture.h"
#include "vyrtest/capture.h"

namespace fetest {
namespace {

TEST(FrontendModuleRecord, ExportsOnlyTheRecordWithItsFields) {
    const ModuleFile& file = moduleFile();
    ASSERT_NE(file.hmi, nullptr);
    EXPECT_EQ(file.hmi->tag, 0x48574D54u);
    EXPECT_EQ(file.hmi->module_api_version, 1);
    EXPECT_EQ(file.hmi->hal_api_version, 0);
    EXPECT_STREQ(file.hmi->id, "frontend");
    EXPECT_STREQ(file.hmi->name, "frontend0");
    EXPECT_STREQ(file.hmi->author, "Tesmo");
    EXPECT_EQ(file.hmi->dso, nullptr);
    for (uint32_t word : file.hmi->reserved) {
        EXPECT_EQ(word, 0u);
    }
    // The operations stay private to the module.
    EXPECT_EQ(dlsym(file.handle, "aml_frontend_start_scan"), nullptr);
    EXPECT_EQ(dlsym(file.handle, "aml_demod_local"), nullptr);
}

TEST(FrontendModuleRecord, OpensOnlyFrontend0AndClosesSafely) {
    const ModuleFile& file = moduleFile();
    ASSERT_NE(file.hmi, nullptr);
    hw_device_t* device = nullptr;
    EXPECT_EQ(file.hmi->methods->open(file.hmi, "frontend1", &device), -1);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(file.hmi->methods->open(file.hmi, nullptr, &device), -1);
    EXPECT_EQ(file.hmi->methods->open(nullptr, "frontend0", &device), static_cast<int>(0xFF000100));
    EXPECT_EQ(file.hmi->methods->open(file.hmi, "frontend0", nullptr), static_cast<int>(0xFF000100));

    ASSERT_EQ(file.hmi->methods->open(file.hmi, "frontend0", &device), 0);
    EXPECT_EQ(device->tag, 0x48574454u);
    EXPECT_EQ(device->version, 0u);
    EXPECT_EQ(device->module, file.hmi);
    for (uint32_t word : device->reserved) {
        EXPECT_EQ(word, 0u);
    }
    EXPECT_EQ(device->close(nullptr), static_cast<int>(0xFF000100));
    EXPECT_EQ(device->close(device), 0);
}

TEST(FrontendModuleRecord, LayoutOfThisHost) {
    // Pointer fields take the host's width; field and slot order bind.
    EXPECT_EQ(offsetof(hw_module_t, tag), 0u);
    EXPECT_EQ(offsetof(hw_module_t, module_api_version), 4u);
    EXPECT_EQ(offsetof(hw_module_t, hal_api_version), 6u);
    EXPECT_EQ(offsetof(hw_module_t, id), 8u);
    EXPECT_EQ(offsetof(hw_module_t, reserved), 8 + 5 * sizeof(void*));
    EXPECT_EQ(offsetof(hw_device_t, close), 8 + sizeof(void*) + 48);
    EXPECT_EQ(offsetof(FRONTEND_DEVICE_S, frontend_init), sizeof(hw_device_t));
    EXPECT_EQ(offsetof(FRONTEND_DEVICE_S, frontend_start_scan), sizeof(hw_device_t) + 12 * sizeof(void*));
    EXPECT_EQ(sizeof(FRONTEND_DEVICE_S), sizeof(hw_device_t) + 48 * sizeof(void*));
    EXPECT_EQ(sizeof(U32), 4u);
    EXPECT_EQ(sizeof(S32), 4u);
    EXPECT_EQ(sizeof(FRONTEND_FE_TYPE_E), 4u);
}

using FrontendSlots = FrontendTest;

// Each slot of the table is served by the operation of its name: calling it
// logs that operation's name (on standard output or through the error log).
TEST_F(FrontendSlots, EverySlotIsServedByItsOperationInOrder) {
    FRONTEND_DEVICE_S* d = dev;
    struct Slot {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Slot> slots = {
        {"frontend_init", [d] { d->frontend_init(d, nullptr); }},
        {"frontend_open", [d] { d->frontend_open(d, nullptr, nullptr); }},
        {"frontend_close", [d] { d->frontend_close(d, 0); }},
        {"frontend_open_input_channel", [d] { d->frontend_open_input_channel(d, nullptr); }},
        {"frontend_close_input_channel", [d] { d->frontend_close_input_channel(d, 0); }},
        {"frontend_get_handle", [d] { d->frontend_get_handle(d, 5, nullptr); }},
        {"frontend_term", [d] { d->frontend_term(d, nullptr); }},
        {"frontend_get_scan_info", [d] { d->frontend_get_scan_info(d, 0, nullptr); }},
        {"frontend_sat_config_lnb", [d] { d->frontend_sat_config_lnb(d, 0, nullptr); }},
        {"frontend_sat_init_lnb", [d] { d->frontend_sat_init_lnb(d, 0, nullptr); }},
        {"frontend_sat_config_antenna",
         [d] { d->frontend_sat_config_antenna(d, 0, FRONTEND_MOTOR_STOP, nullptr); }},
        {"frontend_get_lnb_pwr_status", [d] { d->frontend_get_lnb_pwr_status(d, 0, nullptr); }},
        {"frontend_start_scan", [d] { d->frontend_start_scan(d, 0, nullptr, 0, 0); }},
        {"frontend_abort", [d] { d->frontend_abort(d, 0); }},
        {"frontend_register_callback", [d] { d->frontend_register_callback(d, 0, nullptr); }},
        {"frontend_config_callback",
         [d] { d->frontend_config_callback(d, 0, nullptr, FRONTEND_CALLBACK_ENABLE); }},
        {"frontend_lock", [d] { d->frontend_lock(d, 0); }},
        {"frontend_get_bert", [d] { d->frontend_get_bert(d, 0, nullptr); }},
        {"frontend_get_signal_quality", [d] { d->frontend_get_signal_quality(d, 0, nullptr); }},
        {"frontend_get_signal_strength", [d] { d->frontend_get_signal_strength(d, 0, nullptr); }},
        {"frontend_get_atvsignalinfo", [d] { d->frontend_get_atvsignalinfo(d, 0, nullptr); }},
        {"frontend_get_connect_status", [d] { d->frontend_get_connect_status(d, 0, nullptr); }},
        {"frontend_get_tuner_status", [d] { d->frontend_get_tuner_status(d, 0, nullptr); }},
        {"frontend_get_info", [d] { d->frontend_get_info(d, 0, nullptr); }},
        {"frontend_get_capability", [d] { d->frontend_get_capability(d, nullptr); }},
        {"frontend_get_channel_num", [d] { d->frontend_get_channel_num(d, 0, nullptr); }},
        {"frontend_get_channel_info", [d] { d->frontend_get_channel_info(d, 0, 0, nullptr, 0); }},
        {"frontend_config_channel", [d] { d->frontend_config_channel(d, 0, 0, nullptr, nullptr, 0); }},
        {"frontend_config_tsout",
         [d] { d->frontend_config_tsout(d, 0, FRONTEND_TSOUT_TER2_GET_PLPNUM, nullptr); }},
        {"frontend_atv_get_lock_status", [d] { d->frontend_atv_get_lock_status(d, 0, nullptr); }},
        {"frontend_atv_fineTune", [d] { d->frontend_atv_fineTune(d, 0, 1); }},
        {"frontend_standby", [d] { d->frontend_standby(d, 0); }},
        {"frontend_wakeup", [d] { d->frontend_wakeup(d, 0); }},
        {"frontend_switch_work_mode",
         [d] { d->frontend_switch_work_mode(d, 0, FRONTEND_FE_ATV1, FRONTEND_SAT_SWITCH_NONE); }},
        {"frontend_atv_get_band", [d] { d->frontend_atv_get_band(d, 0, 0, nullptr); }},
        {"frontend_atv_set_step", [d] { d->frontend_atv_set_step(d, 0, FRONTEND_TUNER_STEP_50KHZ); }},
        {"frontend_atv_get_color_system", [d] { d->frontend_atv_get_color_system(d, 0, nullptr); }},
        {"frontend_atv_set_color_system",
         [d] { d->frontend_atv_set_color_system(d, 0, FRONTEND_ATV_CLRSYS_PAL); }},
        {"frontend_atv_get_sound_system", [d] { d->frontend_atv_get_sound_system(d, 0, nullptr); }},
        {"frontend_atv_set_sound_system",
         [d] { d->frontend_atv_set_sound_system(d, 0, FRONTEND_ATV_AUDSYS_I); }},
        {"frontend_atv_get_sif_out_mode_list",
         [d] { d->frontend_atv_get_sif_out_mode_list(d, 0, nullptr, nullptr); }},
        {"frontend_atv_set_sif_out_mode",
         [d] { d->frontend_atv_set_sif_out_mode(d, 0, FRONTEND_ATV_SIF_OUTMODE_MONO); }},
        {"frontend_atv_get_sif_out_mode", [d] { d->frontend_atv_get_sif_out_mode(d, 0, nullptr); }},
        {"frontend_atv_set_topAdjustment", [d] { d->frontend_atv_set_topAdjustment(d, 0, 3); }},
        {"frontend_atv_get_lock_times", [d] { d->frontend_atv_get_lock_times(d, 0, nullptr); }},
        {"frontend_get_dvbc_tune_info", [d] { d->frontend_get_dvbc_tune_info(d, 0, nullptr); }},
        {"frontend_set_dvbc_auto_symbol_limit", [d] { d->frontend_set_dvbc_auto_symbol_limit(d, 0, 1, 2); }},
        {"frontend_blind_scan_init", [d] { d->frontend_blind_scan_init(d, 0, nullptr); }},
    };
    ASSERT_EQ(slots.size(), 48u);
    for (const Slot& slot : slots) {
        vyrtest::CaptureFd out(1);
        vyrtest::CaptureFd err(2);
        slot.call();
        std::string text = out.finish() + err.finish();
        std::regex name(std::string("aml_") + slot.name + "([^_a-zA-Z]|$)");
        EXPECT_TRUE(std::regex_search(text, name)) << slot.name << " logged: " << text;
    }
}

TEST_F(FrontendSlots, StubSlotsAnswerNotSupported) {
    openAs(FRONTEND_FE_CABLE1);
    const S32 kNotSupported = static_cast<S32>(0xFF000101);
    U8 num = 7;
    FRONTEND_G2_CHANNEL_INFO_S info{};
    FRONTEND_G2_REQ_PARAMS_S req{};
    FRONTEND_G2_RPN_PARAMS_S rpn{};
    FRONTEND_LNB_PWR_STATUS_E pwr = FRONTEND_LNB_PWR_STATUS_BUTT;
    EXPECT_EQ(dev->frontend_get_channel_num(dev, 0, &num), kNotSupported);
    EXPECT_EQ(num, 7);
    EXPECT_EQ(dev->frontend_get_channel_info(dev, 0, 0, &info, 0), kNotSupported);
    EXPECT_EQ(dev->frontend_config_channel(dev, 0, 0, &req, &rpn, 0), kNotSupported);
    EXPECT_EQ(dev->frontend_standby(dev, 0), kNotSupported);
    EXPECT_EQ(dev->frontend_wakeup(dev, 0), kNotSupported);
    EXPECT_EQ(dev->frontend_atv_fineTune(dev, 0, 5), kNotSupported);
    EXPECT_EQ(dev->frontend_get_lnb_pwr_status(dev, 0, &pwr), kNotSupported);
    // Kept as hosts expect: these answer 0 and write no handle.
    HANDLE h = 77;
    EXPECT_EQ(dev->frontend_open_input_channel(dev, &h), 0);
    EXPECT_EQ(h, 77u);
    EXPECT_EQ(dev->frontend_close_input_channel(dev, h), 0);
}

}  // namespace
}  // namespace fetest
