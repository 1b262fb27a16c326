// Widths and the enumerator values that cross process boundaries. Most checks
// are compile-time: a slip in a header fails the build of this test.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_type.h"

// Both trees' 32-bit types carry the same bits on every host.
static_assert(sizeof(U32) == 4 && sizeof(S32) == 4 && sizeof(HANDLE) == 4, "32-bit types");
static_assert(std::is_signed<S32>::value && std::is_unsigned<U32>::value, "signedness");
static_assert(sizeof(U8) == 1 && sizeof(U16) == 2 && sizeof(S8) == 1 && sizeof(U64) == 8 && sizeof(S64) == 8,
              "fixed widths");
static_assert(sizeof(FLOAT) == 4 && sizeof(DOUBLE) == 8, "floating widths");
static_assert(std::is_same<std::underlying_type<VYR_BOOL>::type, int>::value, "enums are signed 32-bit");

static_assert(sizeof(VYR_BOOL) == 4 && sizeof(vyr_week_days_t) == 4 && sizeof(VYR_DTV_DELIVERY_TYPE) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EDtvTunerType) == 4 && sizeof(ECountry) == 4 && sizeof(EVyrLangType) == 4,
              "enums are 4 bytes");
static_assert(sizeof(ETvDeliverType) == 4 && sizeof(ECvbsInput) == 4 && sizeof(EYpbprInput) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EHdmiInput) == 4 && sizeof(EScartInput) == 4 && sizeof(EInputPortType) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EModulationType) == 4 && sizeof(EBitProg) == 4 && sizeof(EBitProgReceiveMode) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EBitDeliver) == 4 && sizeof(EPictureFormat) == 4 && sizeof(EDeinterlacingMode) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EColorNorm) == 4 && sizeof(ELockMuteLevel) == 4 && sizeof(EAudChannel) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SELECTSRC_E) == 4 && sizeof(VYR_MW_SRC_E) == 4 && sizeof(VYR_MW_3DMODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_FRAME_PACKING_TYPE_E) == 4 && sizeof(VYR_MW_3DT2D_E) == 4 &&
                  sizeof(VYR_MW_PCMODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_WINDOW_E) == 4 && sizeof(VYR_MW_PANEL_ASPECT_E) == 4 &&
                  sizeof(VYR_MW_PANEL_3DMODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PANEL_LVDS_CURRENT_E) == 4 && sizeof(VYR_MW_PANEL_LVDS_VOLTAGE_E) == 4 &&
                  sizeof(VYR_MW_PANEL_VBO_SSFREQ_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PANEL_VBO_CURRENT_E) == 4 && sizeof(VYR_MW_HD_RESOLUTION_E) == 4 &&
                  sizeof(VYR_MW_HDMI_FORMAT_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E) == 4 && sizeof(VYR_MW_SIGNAL_E) == 4 &&
                  sizeof(VYR_MW_ASPECT_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PICMODE_E) == 4 && sizeof(VYR_MW_PICMODE_HDR_E) == 4 &&
                  sizeof(VYR_MW_PICMODE_HDR_PLUS_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PICMODE_DOLBY_E) == 4 && sizeof(VYR_MW_PICMODE_PHOTO_E) == 4 &&
                  sizeof(VYR_MW_COLORTEMP_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_LEVEL_E) == 4 && sizeof(VYR_MW_MEMC_OSD_PROTECT_E) == 4 &&
                  sizeof(VYR_MW_MEMCPROCESS_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_DEMO_MODE_E) == 4 && sizeof(VYR_MW_DEMO_UPDATE_E) == 4 &&
                  sizeof(VYR_MW_IMAGEMODE_ENABLE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_IMAGE_RGB_TYPE_E) == 4 && sizeof(VYR_MW_PQ_MODULE_E) == 4 &&
                  sizeof(VYR_MW_PQ_SR_UI_DEMO_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_LOCALDIMMING_DEMO_MODE_E) == 4 && sizeof(VYR_MW_ADJSTAT_E) == 4 &&
                  sizeof(VYR_MW_VGA_ADJUST_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_FLIPMODE_E) == 4 && sizeof(VYR_MW_COLOR_SPACE_E) == 4 &&
                  sizeof(VYR_MW_OVERSAMPLE_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_CLRSYS_E) == 4 && sizeof(VYR_MW_PIXEL_BITWIDTH_E) == 4 &&
                  sizeof(VYR_MW_VI_LOWLATENCY_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_VI_DISPLAY_FIELD_MODE_E) == 4 && sizeof(VYR_MW_VIDEO_FORMAT_E) == 4 &&
                  sizeof(VYR_MW_TVD_RESOLUTION_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_NLA_E) == 4 && sizeof(VYR_MW_EDID_TYPE_E) == 4 &&
                  sizeof(VYR_MW_NEW_EDID_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(EDID_PORT_TYPE) == 4 && sizeof(HDCP_KEY_TYPE) == 4 &&
                  sizeof(VYR_MW_DETECT_IMAGE_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PWM_TYPE_E) == 4 && sizeof(VYR_MW_SUPPORT_SWITCH_MODE_E) == 4 &&
                  sizeof(VYR_MW_SUPPORT_SWITCH_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_3D_LUT_TYPE_E) == 4 && sizeof(VYR_MW_HDR_TYPE_E) == 4 &&
                  sizeof(VYR_MW_LASER_KEYSTONE_CORRET_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_LASER_KEYSTONE_TYPE_E) == 4 &&
                  sizeof(VYR_MW_LASER_ICHIP_381_EMI_DDR_MODE_E) == 4 &&
                  sizeof(VYR_MW_FLESH_TONE_ADJ_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_COLORRANGE_TYPE_E) == 4 && sizeof(VYR_MW_LDLIGHTPOS_E) == 4 &&
                  sizeof(VYR_MW_EVENT_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_DOLBY_HDR_PIC_MODE_E) == 4 && sizeof(VYR_MW_EXTERN_PQ_CHIP_TYPE_E) == 4 &&
                  sizeof(VYR_MW_EXTERN_CHIP_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_LVDS_TI_BIT_MODE_E) == 4 && sizeof(VYR_MW_INTFTYPE_E) == 4 &&
                  sizeof(VYR_MW_HDMIRX_RCP_KEY_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_HDR_MODE_E) == 4 && sizeof(VYR_MW_WB_SCALE) == 4 && sizeof(VYR_MW_VO_SYNC_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_DISP_E) == 4 && sizeof(VYR_MW_DEC_E) == 4 && sizeof(VYR_MW_FIX_FRMRAME_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_TVD_WORK_MODE_E) == 4 && sizeof(VYR_MW_SIG_STATUS_E) == 4 &&
                  sizeof(VYR_MW_NT_PQ_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PQ_IOCTL_CMD_E) == 4 && sizeof(VYR_MW_ADVANCED_COLOR_TYPE_E) == 4 &&
                  sizeof(VYR_MW_PANEL_SEQUENCE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(SOC_PLATFORM_TYPE_E) == 4 && sizeof(VYR_MW_FACTORY_BURN_KEY_TYPE_E) == 4 &&
                  sizeof(VYR_MW_AUDIO_DEMO_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SNDMODE_E) == 4 && sizeof(VYR_MW_SNDLOCATE_E) == 4 &&
                  sizeof(VYR_MW_AUDIO_CHANNEL_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_INI_TYPE_E) == 4 && sizeof(VYR_MW_INIT_FILES_E) == 4 &&
                  sizeof(VYR_MW_SND_OUTPORT_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SND_ARC_MODE_E) == 4 && sizeof(VYR_MW_SND_MUTE_TYPE_E) == 4 &&
                  sizeof(VYR_MW_SPEAKER_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_WISA_SOUND_OUTPUT_TYPE_E) == 4 && sizeof(VYR_MW_AUDSYS_E) == 4 &&
                  sizeof(VYR_MW_SIF_OVER_DEVIATION_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SIF_OUTMODE_E) == 4 && sizeof(VYR_MW_ATVBAND_E) == 4 &&
                  sizeof(VYR_MW_POWERMODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_HALF_STANDBY_E) == 4 && sizeof(VYR_MW_SUSPEND_E) == 4 &&
                  sizeof(VYR_MW_STR_POWER_STATE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_LED_DISTURBING_MODE_E) == 4 && sizeof(VYR_MW_SAMPLE_RATE_E) == 4 &&
                  sizeof(VYR_MW_I2S_CHNUM_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_I2S_BITDEPTH_E) == 4 && sizeof(VYR_MW_AI_HDMI_FORMAT_E) == 4 &&
                  sizeof(VYR_MW_AI_HDMI_DATA_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_ATV_SIF_BW_E) == 4 && sizeof(VYR_MW_UART_MODE_E) == 4 &&
                  sizeof(VYR_MW_NONSTAND_TPYE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_NETDATATRAN_TPYE_E) == 4 && sizeof(FRONT_PANEL_DISPLAY_LED_ENUM) == 4 &&
                  sizeof(FRONT_PANEL_DISPLAY_LED_STATE_ENUM) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_TUNER_TYPE_E) == 4 && sizeof(VYR_MW_AUDIO_STREAM_TYPE_E) == 4 &&
                  sizeof(VYR_MW_AUDIO_EFFECT_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SOUND_EFFECT_TYPE_E) == 4 && sizeof(VYR_MW_IR_PROTOCOL_TYPE_E) == 4 &&
                  sizeof(VYR_MW_SIF_AAOS_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_AEF_SRS_SPACEHPF_FREQ_E) == 4 && sizeof(VYR_AEF_SRS_CSHP_MODE_E) == 4 &&
                  sizeof(VYR_AEF_SRS_CSD_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_AEF_SRS_TBHD_SPKLFP_E) == 4 && sizeof(VYR_AEF_SRS_TBHD_MODE_E) == 4 &&
                  sizeof(vyrSRS_MainTech_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_AEF_OPTION_PLATFORM_SURROUND_E) == 4 && sizeof(VYR_AEF_OPTION_SRS_E) == 4 &&
                  sizeof(VYR_SURROUND_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_AEF_OPTION_SWS3D_E) == 4 && sizeof(VYR_DAP_SPEAKER) == 4 &&
                  sizeof(VYR_MW_SND_SOURCE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PEQ_FILTER_TYPE_E) == 4 && sizeof(VYR_MW_SND_DEV_E) == 4 &&
                  sizeof(VYR_MW_SND_SPDIF_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_TRACK_MODE_E) == 4 && sizeof(VYR_MW_SND_TRACK_TYPE_E) == 4 &&
                  sizeof(VYR_MW_SND_EQ_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SOUNDBAR_AUDIO_INPUT_SOURCE_E) == 4 && sizeof(VYR_MW_AUDIO_ROUTE_E) == 4 &&
                  sizeof(VYR_MW_CAMERA_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_PRESCALE_SOURCE_E) == 4 && sizeof(VYR_MW_TUNER_STEP_E) == 4 &&
                  sizeof(VYR_MW_LED_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_OPT_CA_TYPE_E) == 4 && sizeof(VYR_MW_CEC_MsgTransType_e) == 4 &&
                  sizeof(VYR_MW_CEC_ErrorCode_e) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_CEC_DeviceLA_e) == 4 && sizeof(VYR_MW_CEC_OpCode_e) == 4 &&
                  sizeof(E_MW_CEC_UI_CMD) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_I2C_RATE_E) == 4 && sizeof(VYR_MW_GPIO_INTTYPE_E) == 4 &&
                  sizeof(VYR_MW_GPIO_OUTPUTTYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_GPIO_CONTROL_TYPE) == 4 && sizeof(VYR_MW_POWER_ON_TYPE_E) == 4 &&
                  sizeof(VYR_MW_WAKEUP_MODE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_POWEROFF_MODE_E) == 4 && sizeof(VYR_MW_SIF_FREQ_ERR_THRESHOLD_E) == 4 &&
                  sizeof(VYR_MW_SIF_SYSCTL_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_SIF_AIF_MODE_E) == 4 && sizeof(VYR_MW_TUNER_SIG_TYPE_E) == 4 &&
                  sizeof(VYR_MW_DEMOD_TYPE_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(VYR_MW_TUNER_OUPUT_MODE_E) == 4 && sizeof(VYR_MW_ATV_SYSTEM_E) == 4 &&
                  sizeof(VYR_MW_TUNER_STATUS_E) == 4,
              "enums are 4 bytes");
static_assert(sizeof(HI_FW_ATV_CONNECT_MODE_E) == 4 && sizeof(VYR_MW_SOC_TEMP_TYPE) == 4 &&
                  sizeof(VYR_MW_MANUFACTURER_TYPE_E) == 4,
              "enums are 4 bytes");

// vyr_type
static_assert(VYR_FALSE == 0 && VYR_TRUE == 1, "");
static_assert(VYR_MONDAY == 1 && VYR_SUNDAY == 7, "Monday is 1, there is no 0");
static_assert(VYR_DTV_DELIVERY_COUNT == VYR_DTV_DELIVERY_INVALID && VYR_DTV_DELIVERY_COUNT == 4, "");
static_assert(DTV_FE_ISDB == 2 && DTV_FE_DVBC == 4 && DTV_FE_ABSS == 2048 && DTV_FE_MAX_TYPE == 2049, "");
static_assert(COUNTRY_AUSTRIA == 0 && COUNTRY_UK == 25 && COUNTRY_OTHERS == 161, "");
static_assert(COUNTRY_NUM == 162 && COUNTRY_BUTT == 65535, "");
static_assert(VYR_LANG_CHINESE == 0 && VYR_LANG_ENGLISH == 1 && VYR_LANG_MALDIVES == 509, "");
static_assert(VYR_LANG_NUM == 0x1FE && VYR_LANG_BUTT == 0x1FF, "");
static_assert(offsetof(vyr_time_t, m_day_of_the_week) == 8 && sizeof(vyr_time_t) == 12,
              "calendar time layout");

// vyr_common_type
static_assert(TV_DELIVER_ANALOGUE == 1 && TV_DELIVER_ALL == 5, "");
static_assert(INPUT_DEV_CVBS_MAX == INPUT_DEV_CVBS3 && INPUT_DEV_HDMI_MAX == INPUT_DEV_HDMI4,
              "_MAX is the last value");
static_assert(INPUT_PORT_SCART == 6 && INPUT_PORT_MAX == 6, "");
static_assert(MODULATION_DVB_S == 16 && MODULATION_MAX == 17, "");
static_assert(BIT_PROG_MASK == 31 && BIT_RM_MASK == 0x7F00 && BIT_DELIVER_MASK == 0xF00000, "");
static_assert((BIT_PROG_MASK & BIT_RM_MASK) == 0 && (BIT_RM_MASK & BIT_DELIVER_MASK) == 0 &&
                  (BIT_PROG_MASK & BIT_DELIVER_MASK) == 0,
              "program kind, reception mode and delivery share one word");
static_assert(PICT_AUTO == MIN_PICTURE_FORMAT && PICT_PANO == 5 && MAX_PICTURE_FORMAT == 6, "");
static_assert(COLOR_STANDARD_PALN == 7 && MAX_COLOR_STANDARD == 8, "");
static_assert(E_VYR_LOCK_MUTE_LEVE_SOURCE_LOCK == 8 && E_VYR_LOCK_MUTE_LEVE_MAX == 9, "");
static_assert(AUDIO_CHANNEL_NB_OF == 4, "");

// vyr_mw_common: sources, video, picture
static_assert(VYR_MW_SRC_CVBS_MAX == 5 && VYR_MW_SRC_VGA == 6 && VYR_MW_SRC_YPBPR_MAX == 8, "");
static_assert(VYR_MW_SRC_HDMI1 == 9 && VYR_MW_SRC_HDMI_MAX == 12, "");
static_assert(VYR_MW_SRC_MEDIA == 13 && VYR_MW_SRC_MEDIA1 == 13 && VYR_MW_SRC_MEDIA2 == 14 &&
                  VYR_MW_SRC_MEDIA_MAX == 14,
              "");
static_assert(VYR_MW_SRC_SCART_MAX == 16 && VYR_MW_SRC_AUTO == 17 && VYR_MW_SRC_BUTT == 18, "");
static_assert(VYR_MW_ASPECT_ONLY_OVERSCAN == 12 && VYR_MW_ASPECT_BUTT == 13, "");
static_assert(VYR_MW_PANEL_VBO_SSFREQ_93P75KHZ == 1 && VYR_MW_DEMO_UPDATE_MICRODIMMING == 18, "");
static_assert(VYR_MW_COLOR_SPACE_BT601_YUV_LIMITED == 16 && VYR_MW_COLOR_SPACE_BT601_RGB_FULL == 19 &&
                  VYR_MW_COLOR_SPACE_BT709_YUV_LIMITED == 64 && VYR_MW_COLOR_SPACE_BT2020_RGB_FULL == 71 &&
                  VYR_MW_COLOR_SPACE_SMPT240M == 97 && VYR_MW_COLOR_SPACE_RGB == 160 &&
                  VYR_MW_COLOR_SPACE_BUTT == 161,
              "sparse colour spaces");
static_assert(VYR_MW_NW457_PRE_EMPHASIS_ENABLE == 100 && VYR_MW_MST6M70_VB1_ENABLE == 200 &&
                  VYR_MW_NT72318_VB1_ENABLE == 300 && VYR_MW_CAMERA_SOFTWAREVERSION == 400 &&
                  VYR_MW_NT72334_VB1_ENABLE == 500 && VYR_MW_MST6M95_MASTER_VB1_ENABLE == 600 &&
                  VYR_MW_TCON_SOFTWARE_UPDATE == 700 && VYR_MW_NT_PQ_BUTT == 702,
              "chip blocks");
static_assert(VYR_MW_PQ_IOCTL_BUTT_Color == 15 && VYR_MW_PQ_IOCTL_AIPQ_CMD_GET_DCI_SKIN_LUT == 17, "");
static_assert(sizeof(VYR_MW_HDMI_EDID_S) == 1024, "EDID record is 256 words");
static_assert(offsetof(VYR_MW_TIMING_PARAM_S, resolution) == 16, "timing info first");

// vyr_mw_common: sound, tuning, CEC, power, devices
static_assert(SOC_PLATFORM_TESMO_ANDROID_TV == 11 && SOC_PLATFORM_AMLOGIC_LINUX_TV == 33 &&
                  SOC_PLATFORM_MTK_LINUX_STB == 54 && SOC_PLATFORM_BUTT == 55,
              "platforms in decades");
static_assert(VYR_MW_SND_OUTPORT_I2S0 == 1 && VYR_MW_SND_OUTPORT_ARC0 == 5 && VYR_MW_SND_OUTPORT_DAC1 == 80 &&
                  VYR_MW_SND_OUTPORT_ALL == 32767 && VYR_MW_SND_OUTPUT_BLUETOOTH == 32768 &&
                  VYR_MW_SND_OUTPORT_BUTT == 32769,
              "");
static_assert(VYR_MW_SND_MUTE_EXTERNAL_SPEAKER == 12 && VYR_MW_SND_MUTE_MEDIA == 16 &&
                  VYR_MW_SND_MUTE_SOCOUTPUT == 17 && VYR_MW_SND_MUTE_BUTT == 18,
              "");
static_assert(VYR_MW_SAMPLE_RATE_88K == 88200 && VYR_MW_SAMPLE_RATE_192K == 192000 &&
                  VYR_MW_SAMPLE_RATE_BUTT == 192001,
              "");
static_assert(VYR_MW_AUDIO_STREAM_TYPE_AC3 == 6 && VYR_MW_AUDIO_STREAM_TYPE_AC3_PLUS == 7 &&
                  VYR_MW_AUDIO_STREAM_TYPE_DTS == 8 && VYR_MW_AUDIO_STREAM_TYPE_PCM == 10 &&
                  VYR_MW_AUDIO_STREAM_TYPE_TRUEHD == 29 && VYR_MW_AUDIO_STREAM_TYPE_DTS_HD_MASTER_AUDIO == 32,
              "");
static_assert(VYR_MW_AI_HDMI_FORMAT_HBR == 8 && VYR_MW_I2S_CHNUM_8 == 8 && VYR_MW_I2S_BIT_DEPTH_24 == 24, "");
static_assert(VYR_MW_NONSTAND_AML_IMAGE_SHAKE == 100 && VYR_MW_NONSTAND_RTK_NON_NSTA1 == 201 &&
                  VYR_MW_FACTORY_IOCTRL_BIT_SEL == 1000 && VYR_MW_NONSTAND_MST_VIF_TOP == 2200,
              "");
static_assert(VYR_MW_MANUFACTURER_TYPE_M0 == 0 && VYR_MW_MANUFACTURER_TYPE_M12 == 12 &&
                  VYR_MW_MANUFACTURER_TYPE_BUTT == 15,
              "");
static_assert(E_MW_CEC_LA_UNREGISTERED == 15 && E_MW_CEC_LA_BROADCAST == 15 && E_MW_CEC_LA_MAX == 15 &&
                  E_MW_CEC_LA_BUTT == 16,
              "");
static_assert(E_MW_CEC_RF == 4 && E_MW_CEC_NACK == 64 && E_MW_CEC_SYSTEM_BUSY == 128, "");
static_assert(E_MW_CEC_OP_OTP_IMAGE_VIEW_ON == 4 && E_MW_CEC_OP_STANDBY == 54 && E_MW_CEC_OP_UI_PRESS == 68 &&
                  E_MW_CEC_OP_ACTIVE_SOURCE == 130 && E_MW_CEC_OP_VS_GIVE_VENDOR_ID == 140 &&
                  E_MW_CEC_OP_RC_INACTIVE_SOURCE == 157 && E_MW_CEC_OP_SAC_SET_AUDIO_RATE == 154 &&
                  E_MW_CEC_OP_SI_GET_CEC_VERSION == 159 && E_MW_CEC_OP_ARC_INITIATE_ARC == 192,
              "explicit, non-monotonic opcodes");
static_assert(E_MW_CEC_UI_CMD_NUMBER_0 == 32 && E_MW_CEC_UI_CMD_POWER == 64 &&
                  E_MW_CEC_UI_CMD_F1_BLUE == 113 && E_MW_CEC_UI_CMD_UNKNOW == 255,
              "");
static_assert(sizeof(MW_CEC_MsgInfo_s) == 32 && offsetof(VYR_MW_CEC_MsgInfo_t, szPara) == 12 &&
                  offsetof(VYR_MW_CEC_MsgInfo_t, u8MsgLen) == 28,
              "CEC message layout");
static_assert(VYR_MW_DEMOD_TYPE_3130I == 256 && VYR_MW_DEMOD_TYPE_BUTT == 269, "");
static_assert(sizeof(VYR_MW_SND_PEQ_ATTR_S) == 4 + 10 * 16, "ten PEQ bands");
static_assert(sizeof(VYR_MW_EQ_ATTR_S) == 4 + 10 * 16, "EQ bands share one union");

TEST(SharedTypes, OutOfRangeValuesReadFromStorageKeepTheirBits) {
    // A country or source word read from a file may be anything; it must
    // travel unchanged so that the caller can tell it is not a valid value.
    ECountry country = static_cast<ECountry>(1000);
    EXPECT_EQ(1000, static_cast<int>(country));
    EXPECT_TRUE(country >= COUNTRY_NUM && country != COUNTRY_BUTT);

    VYR_MW_SRC_E source = static_cast<VYR_MW_SRC_E>(-1);
    EXPECT_LT(source, VYR_MW_SRC_ATV);

    U32 word = static_cast<U32>(BIT_TV | BIT_DVB_C | BIT_CABLE);
    EXPECT_EQ(static_cast<U32>(BIT_TV), word & BIT_PROG_MASK);
    EXPECT_EQ(static_cast<U32>(BIT_DVB_C), word & BIT_RM_MASK);
    EXPECT_EQ(static_cast<U32>(BIT_CABLE), word & BIT_DELIVER_MASK);
}
