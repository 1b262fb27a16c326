#include "plt_upnp.h"

#include <libgupnp/gupnp.h>

#include <cstdlib>
#include <functional>
#include <future>

#include "npt_log.h"
#include "plt_binding.h"
#include "plt_http_guard.h"

namespace {

const guint kMessageDelayMs = 5;

struct BoundDevice {
    PLT_DeviceHostReference device;
    GUPnPContext* context;
    GUPnPRootDevice* root;
    std::vector<std::pair<PLT_Service*, GUPnPService*>> services;
};

}  // namespace

// Everything but the constructor's fields lives on the UPnP thread.
struct PLT_UPnPLoop {
    std::thread thread;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GUPnPContextManager* manager = nullptr;
    std::vector<GUPnPContext*> contexts;
    std::vector<PLT_DeviceHostReference> devices;
    std::vector<BoundDevice> bound;
    PLT_HttpGuard guard;

    bool onThread() const { return std::this_thread::get_id() == thread.get_id(); }

    // Runs `fn` on the UPnP thread and waits for it (directly when already there).
    bool call(const std::function<bool()>& fn) {
        if (onThread()) {
            return fn();
        }
        struct Job {
            std::function<bool()> fn;
            std::promise<bool> done;
        };
        Job job{fn, {}};
        std::future<bool> result = job.done.get_future();
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                Job* j = static_cast<Job*>(data);
                j->done.set_value(j->fn());
                return G_SOURCE_REMOVE;
            },
            &job);
        return result.get();
    }

    bool bind(const PLT_DeviceHostReference& device, GUPnPContext* ctx) {
        GError* error = nullptr;
        GUPnPRootDevice* root =
            gupnp_root_device_new(ctx, "description.xml", device->GetDescriptionDir().c_str(), &error);
        if (root == nullptr) {
            NPT_LOG_SEVERE("device %s cannot be hosted: %s", device->GetUUID().GetChars(),
                           error != nullptr ? error->message : "?");
            g_clear_error(&error);
            return false;
        }
        BoundDevice b{device, ctx, root, {}};
        for (const auto& s : device->GetServices()) {
            GUPnPServiceInfo* info =
                gupnp_device_info_get_service(GUPNP_DEVICE_INFO(root), s->GetServiceType().GetChars());
            if (info == nullptr) {
                NPT_LOG_SEVERE("service %s missing from the description", s->GetServiceType().GetChars());
                continue;
            }
            PLT_ServiceBinding::attach(s.get(), context, GUPNP_SERVICE(info));
            guard.watch(GUPNP_SERVICE(info));
            b.services.emplace_back(s.get(), GUPNP_SERVICE(info));
        }
        // GSSDP spaces its messages 120 ms apart and sends a byebye per resource
        // before the first alive: the device would be found only after ~0.8 s.
        gssdp_resource_group_set_message_delay(gupnp_root_device_get_ssdp_resource_group(root),
                                               kMessageDelayMs);
        gupnp_root_device_set_available(root, TRUE);
        NPT_LOG_INFO("device %s on %s (%s), port %u", device->GetUUID().GetChars(),
                     gssdp_client_get_interface(GSSDP_CLIENT(ctx)),
                     gssdp_client_get_host_ip(GSSDP_CLIENT(ctx)), gupnp_context_get_port(ctx));
        bound.push_back(std::move(b));
        return true;
    }

    void unbind(BoundDevice& b) {
        // Not made unavailable first: that queues the byebyes 5 ms apart and the
        // queue dies with the device. A resource group disposed while available
        // sends every byebye at once, before this returns.
        for (auto& s : b.services) {
            guard.unwatch(s.second);
            PLT_ServiceBinding::detach(s.first, s.second);
        }
        g_object_unref(b.root);
    }

    void unbindWhere(const std::function<bool(const BoundDevice&)>& pred) {
        for (auto it = bound.begin(); it != bound.end();) {
            if (pred(*it)) {
                unbind(*it);
                it = bound.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool addDevice(const PLT_DeviceHostReference& device) {
        if (NPT_FAILED(device->Start())) {
            return false;
        }
        bool ok = true;
        for (GUPnPContext* ctx : contexts) {
            ok = bind(device, ctx) && ok;
        }
        devices.push_back(device);
        return ok;
    }

    void removeDevice(const PLT_DeviceHostReference& device) {
        unbindWhere([&](const BoundDevice& b) { return b.device == device; });
        for (auto it = devices.begin(); it != devices.end(); ++it) {
            if (*it == device) {
                devices.erase(it);
                break;
            }
        }
    }

    bool addContext(GUPnPContext* ctx) {
        contexts.push_back(GUPNP_CONTEXT(g_object_ref(ctx)));
        guard.attach(gupnp_context_get_server(ctx));
        bool ok = true;
        for (const auto& d : devices) {
            ok = bind(d, ctx) && ok;
        }
        return ok;
    }

    void removeContext(GUPnPContext* ctx) {
        unbindWhere([&](const BoundDevice& b) { return b.context == ctx; });
        for (auto it = contexts.begin(); it != contexts.end(); ++it) {
            if (*it == ctx) {
                guard.detach(gupnp_context_get_server(ctx));
                g_object_unref(*it);
                contexts.erase(it);
                break;
            }
        }
    }

    static void onAvailable(GUPnPContextManager*, GUPnPContext* ctx, gpointer self) {
        static_cast<PLT_UPnPLoop*>(self)->addContext(ctx);
    }
    static void onUnavailable(GUPnPContextManager*, GUPnPContext* ctx, gpointer self) {
        static_cast<PLT_UPnPLoop*>(self)->removeContext(ctx);
    }

    bool setUp(const std::vector<PLT_DeviceHostReference>& initial) {
        for (const auto& d : initial) {
            if (NPT_FAILED(d->Start())) {
                return false;
            }
            devices.push_back(d);
        }
        const char* iface = std::getenv("VYR_UPNP_IFACE");
        if (iface != nullptr && *iface != '\0') {
            GError* error = nullptr;
            GUPnPContext* ctx = gupnp_context_new_full(iface, nullptr, 0, GSSDP_UDA_VERSION_1_0, &error);
            if (ctx == nullptr) {
                NPT_LOG_SEVERE("no UPnP on interface %s: %s", iface, error != nullptr ? error->message : "?");
                g_clear_error(&error);
                return false;
            }
            bool ok = addContext(ctx);
            g_object_unref(ctx);
            return ok;
        }
        manager = gupnp_context_manager_create_full(GSSDP_UDA_VERSION_1_0, G_SOCKET_FAMILY_INVALID, 0);
        g_signal_connect(manager, "context-available", G_CALLBACK(&PLT_UPnPLoop::onAvailable), this);
        g_signal_connect(manager, "context-unavailable", G_CALLBACK(&PLT_UPnPLoop::onUnavailable), this);
        return true;
    }

    void tearDown() {
        if (manager != nullptr) {
            g_signal_handlers_disconnect_by_data(manager, this);
        }
        unbindWhere([](const BoundDevice&) { return true; });
        for (GUPnPContext* ctx : contexts) {
            guard.detach(gupnp_context_get_server(ctx));
            g_object_unref(ctx);
        }
        contexts.clear();
        if (manager != nullptr) {
            g_object_unref(manager);
            manager = nullptr;
        }
        devices.clear();
        // Let what the stack queued while going down (byebye) finish its dispatch.
        while (g_main_context_iteration(context, FALSE)) {
        }
    }

    void run(const std::vector<PLT_DeviceHostReference>& initial, std::promise<bool>* started) {
        // Never the default context: the players run their loops there.
        g_main_context_push_thread_default(context);
        bool ok = setUp(initial);
        started->set_value(ok);
        if (ok) {
            g_main_loop_run(loop);
        }
        tearDown();
        g_main_context_pop_thread_default(context);
    }
};

PLT_UPnP::PLT_UPnP() = default;

PLT_UPnP::~PLT_UPnP() {
    Stop();
}

bool PLT_UPnP::IsRunning() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Loop != nullptr;
}

NPT_Result PLT_UPnP::AddDevice(PLT_DeviceHostReference& device) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (!device) {
        return NPT_FAILURE;
    }
    for (const auto& d : m_Devices) {
        if (d == device) {
            return NPT_FAILURE;
        }
    }
    m_Devices.push_back(device);
    if (m_Loop != nullptr) {
        PLT_UPnPLoop* loop = m_Loop.get();
        return loop->call([loop, device] { return loop->addDevice(device); }) ? NPT_SUCCESS : NPT_FAILURE;
    }
    return NPT_SUCCESS;
}

NPT_Result PLT_UPnP::RemoveDevice(PLT_DeviceHostReference& device) {
    std::lock_guard<std::mutex> hold(m_Lock);
    for (auto it = m_Devices.begin(); it != m_Devices.end(); ++it) {
        if (*it == device) {
            if (m_Loop != nullptr) {
                PLT_UPnPLoop* loop = m_Loop.get();
                loop->call([loop, device] {
                    loop->removeDevice(device);
                    return true;
                });
            }
            m_Devices.erase(it);
            return NPT_SUCCESS;
        }
    }
    return NPT_FAILURE;
}

NPT_Result PLT_UPnP::Start() {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (m_Loop != nullptr) {
        return NPT_ERROR_INVALID_STATE;
    }
    std::unique_ptr<PLT_UPnPLoop> loop(new PLT_UPnPLoop);
    loop->context = g_main_context_new();
    loop->loop = g_main_loop_new(loop->context, FALSE);
    std::promise<bool> started;
    std::future<bool> ok = started.get_future();
    PLT_UPnPLoop* raw = loop.get();
    std::vector<PLT_DeviceHostReference> initial = m_Devices;
    loop->thread = std::thread([raw, initial, &started] { raw->run(initial, &started); });
    bool up = ok.get();
    if (!up) {
        loop->thread.join();
        g_main_loop_unref(loop->loop);
        g_main_context_unref(loop->context);
        return NPT_FAILURE;
    }
    m_Loop = std::move(loop);
    NPT_LOG_INFO("UPnP host started");
    return NPT_SUCCESS;
}

NPT_Result PLT_UPnP::Stop() {
    std::unique_ptr<PLT_UPnPLoop> loop;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        loop = std::move(m_Loop);
    }
    if (loop == nullptr) {
        return NPT_SUCCESS;
    }
    if (loop->onThread()) {
        // Stopping from an action would join the thread on itself.
        NPT_LOG_SEVERE("the UPnP host cannot be stopped from its own thread");
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Loop = std::move(loop);
        return NPT_ERROR_INVALID_STATE;
    }
    // Quit from inside the loop: a quit sent before the loop runs would be lost.
    g_main_context_invoke(
        loop->context,
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        loop->loop);
    loop->thread.join();
    g_main_loop_unref(loop->loop);
    g_main_context_unref(loop->context);
    NPT_LOG_INFO("UPnP host stopped");
    return NPT_SUCCESS;
}
