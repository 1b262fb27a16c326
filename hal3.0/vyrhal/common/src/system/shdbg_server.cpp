// The local debug server of this layer: it accepts the calls and serves
// nothing, so no debug client can connect.
#include "vyrhal_dbg.h"

extern "C" int SHDbg_Server_Start(SERVER_AddressType /*type*/, const char* /*name*/,
                                  S_SHDbg_MenuCalls* /*pServerCallback*/) {
    return 0;
}

extern "C" int SHDbg_Server_Stop(void) {
    return 0;
}
