#define LOG_TAG "Storage@ModuleHub"
#include "StorageSystemInit.h"

#include "KadroApp.h"
#include "KadroTrace.h"
#include "StorageManagerService.h"
#include "StorageStartupTrace.h"
#include "TimeOutTimer.h"

namespace {
CTimeTrace g_timeTrace(0, 20);
}

CTimeTrace& StorageStartupTimeTrace() {
    return g_timeTrace;
}

int StorageSystemInit() {
    kadroTrace.Init("<StorageSrv>", 128);
    kadroTrace.StartTraceToScreen();
    FormattedStringToStdout("\n+-+-+-+-+-+-+-+-+-+-++++");
    FormattedStringToStdout("\n+-+  STORAGE SERVER  +-+");
    FormattedStringToStdout("\n+-+-+-+-+-+-+-+-+-+-++++\n");
    kadroTrace.SetTraceOnAll(TRACELEVEL_ALL);
    kadroTrace.SetTraceOn(TRACE_FILESYSTEM_DRV, TRACELEVEL_DEBUG);
    static const int kErrorUnits[] = {
        TRACE_OBSERVE,    TRACE_KADROMSG,  TRACE_KADROMSGQUEUE, TRACE_THREADOBJ, 69, TRACE_TOWQUEUE, 66,
        TRACE_RPCMSGDEST, TRACE_RPCMSGSRC, TRACE_TOSV,          TRACE_RTC_APP};
    for (int unit : kErrorUnits) {
        kadroTrace.SetTraceOn(unit, TRACELEVEL_ERROR);
    }
    kadroTrace.SetTraceOn(TRACE_PICTCTRL_EPGSC, TRACELEVEL_WARNING);
    kadroTrace.PrintTimeStamp();
    kadroTrace.SetTraceModeDirectPrint(1);

    KadroAppInit();
    mshell.Init("storage_svr");
    g_timeTrace.TTPoint(1, "mshell.Init()");
    mshell.AddInternalCommands();
    mshell.StartThread("kadro_mshell", 0, 0);
    g_timeTrace.TTPoint(2, "mshell.StartThread()");
    InitKadroMsgQueueMshell();
    g_timeTrace.TTPoint(3, "InitKadroMsgQueueMshell()");
    InitThreadObjectMshell();
    g_timeTrace.TTPoint(4, "InitThreadObjectMshell()");

    int rc = TimeOutServer::instance().StartThread("timeout_server", 0, 0);
    if (rc < 0) {
        TraceFormattedString(1, 40, "TvSystemApp:: Error during init: %s <line %d> returns %d \n",
                             "TimeOutServer::instance().StartThread(\"timeout_server\")", 90, rc);
    }
    g_timeTrace.TTPoint(5, "TimeOutServer::instance().StartThread()");
    rc = theStorageManagerService.Init();
    if (rc < 0) {
        TraceFormattedString(1, 40, "TvSystemApp:: Error during init: %s <line %d> returns %d \n",
                             "theStorageManagerService.Init()", 93, rc);
    }
    g_timeTrace.TTPoint(6, "theStorageManagerService.Init()");
    TraceFormattedString(TRACE_FILESYSTEM_DRV, 20, "[%s,%d] leave ok\n", "StorageSystemInit", 96);
    return 0;
}
