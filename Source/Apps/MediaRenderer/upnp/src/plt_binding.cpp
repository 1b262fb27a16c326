#include "plt_binding.h"

#include <libsoup/soup.h>

#include <cstring>

#include "npt_log.h"
#include "plt_device_host.h"

void PLT_ServiceBinding::scheduleLocked(PLT_Service* service) {
    PLT_ServiceBinding* b = service->m_Binding.get();
    if (b->context == nullptr || b->flush != nullptr ||
        (service->m_PendingLastChange.empty() && service->m_PendingDirect.empty())) {
        return;
    }
    int64_t wait = b->lastFlushUs + service->m_RateUs - g_get_monotonic_time();
    GSource* source =
        wait <= 0 ? g_idle_source_new() : g_timeout_source_new(static_cast<guint>((wait + 999) / 1000));
    g_source_set_callback(source, &PLT_ServiceBinding::onFlush, service, nullptr);
    g_source_attach(source, b->context);
    b->flush = source;
}

gboolean PLT_ServiceBinding::onFlush(gpointer data) {
    PLT_Service* service = static_cast<PLT_Service*>(data);
    PLT_ServiceBinding* b = service->m_Binding.get();
    std::string lastChange;
    std::vector<std::pair<std::string, std::string>> direct;
    {
        std::lock_guard<std::mutex> hold(service->m_Lock);
        g_source_unref(b->flush);
        b->flush = nullptr;
        b->lastFlushUs = g_get_monotonic_time();
        if (!service->m_PendingLastChange.empty()) {
            lastChange = service->lastChangeLocked(&service->m_PendingLastChange);
            if (PLT_StateVariable* var = service->find("LastChange")) {
                var->m_Value = lastChange;
            }
        }
        for (const std::string& name : service->m_PendingDirect) {
            if (PLT_StateVariable* var = service->find(name)) {
                direct.emplace_back(name, var->m_Value.GetChars());
            }
        }
        service->m_PendingLastChange.clear();
        service->m_PendingDirect.clear();
    }
    for (GUPnPService* gs : b->services) {
        if (!lastChange.empty()) {
            gupnp_service_notify(gs, "LastChange", G_TYPE_STRING, lastChange.c_str(), nullptr);
        }
        for (const auto& kv : direct) {
            gupnp_service_notify(gs, kv.first.c_str(), G_TYPE_STRING, kv.second.c_str(), nullptr);
        }
    }
    return G_SOURCE_REMOVE;
}

void PLT_ServiceBinding::attach(PLT_Service* service, GMainContext* context, GUPnPService* gservice) {
    // Without a detailed handler GUPnP answers 401 itself.
    for (const auto& desc : service->GetActionDescs()) {
        std::string signal = std::string("action-invoked::") + desc->GetName().GetChars();
        g_signal_connect(gservice, signal.c_str(), G_CALLBACK(&PLT_ServiceBinding::onAction), service);
    }
    g_signal_connect(gservice, "query-variable", G_CALLBACK(&PLT_ServiceBinding::onQuery), service);
    PLT_ServiceBinding* b = service->m_Binding.get();
    b->services.push_back(gservice);
    std::lock_guard<std::mutex> hold(service->m_Lock);
    if (b->context == nullptr) {
        b->context = g_main_context_ref(context);
        // Changes made before the service went up are in the initial event already.
        service->m_PendingLastChange.clear();
        service->m_PendingDirect.clear();
    }
}

void PLT_ServiceBinding::detach(PLT_Service* service, GUPnPService* gservice) {
    PLT_ServiceBinding* b = service->m_Binding.get();
    for (auto it = b->services.begin(); it != b->services.end(); ++it) {
        if (*it == gservice) {
            b->services.erase(it);
            g_signal_handlers_disconnect_by_data(gservice, service);
            g_object_unref(gservice);
            break;
        }
    }
    if (!b->services.empty()) {
        return;
    }
    std::lock_guard<std::mutex> hold(service->m_Lock);
    if (b->flush != nullptr) {
        g_source_destroy(b->flush);
        g_source_unref(b->flush);
        b->flush = nullptr;
    }
    if (b->context != nullptr) {
        g_main_context_unref(b->context);
        b->context = nullptr;
    }
}

void PLT_ServiceBinding::detachAll(PLT_Service* service) {
    std::vector<GUPnPService*> all = service->m_Binding->services;
    for (GUPnPService* gs : all) {
        detach(service, gs);
    }
}

void PLT_ServiceBinding::onAction(GUPnPService*, GUPnPServiceAction* gaction, gpointer data) {
    PLT_Service* service = static_cast<PLT_Service*>(data);
    const char* name = gupnp_service_action_get_name(gaction);
    PLT_ActionDesc* desc = service->FindActionDesc(name);
    if (desc == nullptr) {
        gupnp_service_action_return_error(gaction, 401, "Invalid Action");
        return;
    }
    PLT_ActionReference action = std::make_shared<PLT_Action>(*desc);
    for (const PLT_ArgumentDesc& arg : desc->GetArgumentDescs()) {
        if (arg.IsOutput()) {
            continue;
        }
        char* value = nullptr;
        gupnp_service_action_get(gaction, arg.GetName().GetChars(), G_TYPE_STRING, &value, nullptr);
        if (value != nullptr) {
            action->SetInput(arg.GetName().GetChars(), value);
            g_free(value);
        }
    }
    std::string remote;
    // A new reference: kept, it would hold the message, its body and the connection.
    if (SoupServerMessage* msg = gupnp_service_action_get_message(gaction)) {
        const char* host = soup_server_message_get_remote_host(msg);
        remote = host != nullptr ? host : "";
        g_object_unref(msg);
    }
    PLT_HttpRequestContext context(remote.c_str());
    NPT_Result result = service->GetDevice()->OnAction(action, context);
    if (NPT_SUCCEEDED(result) && action->GetErrorCode() == 0) {
        action->SetArgumentsOutFromStateVariable();
        for (const auto& kv : action->GetOutputs()) {
            gupnp_service_action_set(gaction, kv.first.GetChars(), G_TYPE_STRING, kv.second.GetChars(),
                                     nullptr);
        }
        gupnp_service_action_return_success(gaction);
        return;
    }
    unsigned int code = action->GetErrorCode();
    const char* text = action->GetErrorDescription().GetChars();
    if (code == 0) {
        bool notImplemented = result == NPT_ERROR_NOT_IMPLEMENTED;
        code = notImplemented ? 602 : 501;
        text = notImplemented ? "Optional Action Not Implemented" : "Action Failed";
    }
    NPT_LOG_FINE("%s failed: %u %s", name, code, text);
    gupnp_service_action_return_error(gaction, code, text);
}

void PLT_ServiceBinding::onQuery(GUPnPService*, char* variable, GValue* value, gpointer data) {
    PLT_Service* service = static_cast<PLT_Service*>(data);
    std::string text;
    if (std::strcmp(variable, "LastChange") == 0 && service->m_HasLastChange) {
        text = service->BuildLastChange(nullptr);
    } else {
        NPT_String v;
        service->GetStateVariableValue(variable, v);
        text = v.GetChars();
    }
    g_value_init(value, G_TYPE_STRING);
    g_value_set_string(value, text.c_str());
}
