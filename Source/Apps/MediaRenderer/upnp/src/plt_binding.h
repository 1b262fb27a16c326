#pragma once
// How a service meets GUPnP: its GUPnP services (one per context it is
// announced on), the main context events are sent from, the pending flush.
// Everything but scheduleLocked runs on the UPnP thread.
#include <libgupnp/gupnp.h>

#include <vector>

#include "plt_service.h"

struct PLT_ServiceBinding {
    GMainContext* context = nullptr;
    std::vector<GUPnPService*> services;
    GSource* flush = nullptr;
    int64_t lastFlushUs = 0;

    // With the service's lock held: a flush queued on the UPnP thread when
    // changes wait and none is queued yet.
    static void scheduleLocked(PLT_Service* service);
    static void attach(PLT_Service* service, GMainContext* context, GUPnPService* gservice);
    static void detach(PLT_Service* service, GUPnPService* gservice);
    static void detachAll(PLT_Service* service);

private:
    static gboolean onFlush(gpointer data);
    static void onAction(GUPnPService* gservice, GUPnPServiceAction* gaction, gpointer data);
    static void onQuery(GUPnPService* gservice, char* variable, GValue* value, gpointer data);
};
