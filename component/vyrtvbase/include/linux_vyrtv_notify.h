#pragma once
// Registration of the application's receiver of TV base service events.

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*tv_NotifyFun_Callback)(int eventCode, void* data, unsigned int len, void* user);

int linux_tv_registerCallbackFunc(tv_NotifyFun_Callback callback);
int linux_tv_unRegisterCallbackFunc(tv_NotifyFun_Callback callback);

#ifdef __cplusplus
}
#endif
