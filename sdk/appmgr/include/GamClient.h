#pragma once
// Client of the application manager: a program registers under its name,
// sends command records ("started", "stopped", commands for the launcher) and
// receives commands ("stop", "mediaDeInit", ...) through its callbacks, on a
// thread of the library.

typedef enum {
    GAM_CLIENT_CMD_TYPE_CMD = 0,  // data is a GAM_CMD_T
} GAM_CLIENT_CMD_TYPE_T;

// Both callbacks get (type, data, length of data); their result is not used.
typedef int (*GAM_CLIENT_CALLBACK)(GAM_CLIENT_CMD_TYPE_T type, const void* data, int length);

typedef struct {
    GAM_CLIENT_CALLBACK syncCallback;
    GAM_CLIENT_CALLBACK asyncCallback;
} GAM_CLIENT_HANDLER_T;

// The five-text command record: sender, target, a null entry, command, parameter.
typedef struct {
    const char* sender;
    const char* target;
    const char* reserved;
    const char* command;
    const char* param;
} GAM_CMD_T;

// 0 when registered with the manager, -1 otherwise. The registration is kept
// either way: GAM_SendCmd links (again) when the manager comes up.
int GAM_ClientInit(const GAM_CLIENT_HANDLER_T* handler, const char* name);
int GAM_ClientInit(GAM_CLIENT_CALLBACK syncCallback, GAM_CLIENT_CALLBACK asyncCallback, const char* name);
// 0 when the manager took the record, -1 otherwise (no manager, no ClientInit,
// no command text).
int GAM_SendCmd(const GAM_CMD_T* cmd);
// Unregisters; 0.
int GAM_ClientUninit(void);
