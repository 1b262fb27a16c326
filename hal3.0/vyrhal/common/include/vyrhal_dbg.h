#ifndef VYRHAL_DBG_H
#define VYRHAL_DBG_H
// The layer's debug task: at initialisation it looks for a debug folder and
// starts a local debug server on a socket in it; a connected debug client
// switches the factory to default objects. The server of this layer accepts
// the calls and listens on nothing, so debug mode stays off.
#include <stddef.h>

#include "vyr_type.h"

typedef int (*PFUNC_Client_Connected)(int connection);
typedef int (*PFUNC_Client_Disconnected)(void);
typedef int (*PFUNC_Client_Process)(int connection, char* buffer, size_t length);

typedef struct _S_SHDbg_MenuCalls {
    PFUNC_Client_Connected pFuncConnected;
    PFUNC_Client_Disconnected pFuncDisconnected;
    PFUNC_Client_Process pFuncProcess;
} S_SHDbg_MenuCalls;

typedef enum VYR_ENUM_INT {
    SERVER_ADDRESS_LOCAL = 0,
    SERVER_ADDRESS_TCP,
} SERVER_AddressType;

#ifdef __cplusplus
extern "C" {
#endif
int startVyrhalDbgTask(void);
int stopVyrhalDbgTask(void);
int getVyrhalDbgMod(void);
int SHDbg_Server_Start(SERVER_AddressType type, const char* name, S_SHDbg_MenuCalls* pServerCallback);
int SHDbg_Server_Stop(void);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VYRHAL_DBG_H
