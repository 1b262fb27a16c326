/* Every flat-function header of the TV base client in one C program, one
 * function of each linked: the declarations are C and the symbols are there
 * under their C names. */
#include <HotelSetting.h>
#include <linux_vyrtv_audio.h>
#include <linux_vyrtv_factory.h>
#include <linux_vyrtv_hdmicec.h>
#include <linux_vyrtv_notify.h>
#include <linux_vyrtv_pcmplayer.h>
#include <linux_vyrtv_pcsetting.h>
#include <linux_vyrtv_picture.h>
#include <linux_vyrtv_sourcemanager.h>
#include <linux_vyrtv_systemsetting.h>
#include <linux_vyrtv_video.h>
#include <stdio.h>

typedef void (*AnyFunction)(void);

int main(void) {
    const AnyFunction functions[] = {
        (AnyFunction)GetHotelBootChannel,
        (AnyFunction)linux_tv_Audio_getSoundMode,
        (AnyFunction)linux_tv_Factory_autoCalibration,
        (AnyFunction)linux_tv_HdmiCEC_selectDevice,
        (AnyFunction)linux_tv_registerCallbackFunc,
        (AnyFunction)linux_tv_PCMPlayer_startPlay,
        (AnyFunction)linux_tv_PCSetting_autoAdjust,
        (AnyFunction)linux_tv_Picture_setBrightness,
        (AnyFunction)linux_tv_SourceManager_setWindowRect,
        (AnyFunction)linux_tv_SystemSetting_restoreDefault,
        (AnyFunction)linux_tv_Video_is3dEnable,
    };
    unsigned linked = 0;
    for (unsigned i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        linked += functions[i] != NULL;
    }
    printf("%u flat functions linked\n", linked);
    return linked == sizeof functions / sizeof functions[0] ? 0 : 1;
}
