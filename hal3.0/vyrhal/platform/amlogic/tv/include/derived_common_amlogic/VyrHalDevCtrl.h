#ifndef VYRHALDEVCTRL_H
#define VYRHALDEVCTRL_H
// Device controller of the SoC: boot-loader version, eMMC and chip ids, the
// hardware watchdog and its feeding thread, the headphone jack (switching the
// audio output to headphones on a plug-in when EEPROM byte 37392 asks for it),
// the debug-serial mode (EEPROM byte 641), the OSD blank, the remote's hot-key
// mode, the chip temperature and the platform id. The other operations keep
// the default answer.
#include "VyrCommonDevCtrlBase.h"
#include "vyr_mw_mutex.h"

class VyrHalDevCtrl : public VyrCommonDevCtrlBase {
public:
    static VyrHalDevCtrl* instance();

    S32 init() override;
    S32 deInit() override;
    S32 getBootVersion(CHAR* version) override;
    S32 setUart(VYR_BOOL onOff) override;
    // VYR_TRUE enables the watchdog and starts one feeding thread; anything
    // else disables it and joins the thread (the join's result).
    S32 setwdt(VYR_BOOL onoff) override;
    S32 getOutDimmingLevel(U32* level) override;
    S32 setNStandImageShake(S32 value) override;
    S32 setFactoryItemValue(S32 itemId, S32 value) override;
    S32 initTesmoItemValue(VYR_MW_NONSTANDARD_TESMO_S tesmo, VYR_MW_SOUNDPEQ_INFO_S peq) override;
    S32 setFactoryRTKNStdItemValue(S32 itemId, S32 value) override;
    // Off for byte 641 = 0, debug for any other value.
    S32 getUartMode(VYR_MW_UART_MODE_E* mode) override;
    // Modes 0 to 2 are stored; any other is ignored (still 0).
    S32 setUartMode(VYR_MW_UART_MODE_E mode) override;
    S32 setIrCustomCode(U32 num) override;
    // 32 bytes, without a terminator: the caller's buffer holds at least 32.
    S32 getEmmcID(CHAR* pEmmcID) override;
    S32 getSocChipID(CHAR* pSocChipID) override;
    S32 getInnerTconVersion(CHAR* version) override;
    S32 getExternalMemcVersion(CHAR* version) override;
    S32 restoreFactorySetting() override;
    S32 getUDiskNum(U8* usb2Num, U8* usb3Num) override;
    S32 getHeadPhoneConnectStatus(VYR_BOOL* connect) override;
    S32 getSocPlatformInfo(SOC_PLATFORM_TYPE_E* pPlatform) override;
    S32 getTemperature(U32* pTemperature, U8 temperaturePointNum) override;
    S32 setOsdEnable(VYR_BOOL enable) override;
    S32 setHotKeyMode(S32 mode) override;
    ~VyrHalDevCtrl() override;

private:
    VyrHalDevCtrl();

    static VyrHalDevCtrl* mDevCtrl;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALDEVCTRL_H
