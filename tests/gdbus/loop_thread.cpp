#include "loop_thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>

#include "variant.h"
#ifndef GDBUS_NETMGR_VARIANT
#include "context.h"
#endif

namespace dbustest {
namespace {

constexpr int kRunTimeoutMs = 30000;

struct Job {
    std::function<void()> fn;
    std::promise<void> done;
};

gboolean runJob(gpointer data) {
    Job* job = static_cast<Job*>(data);
    job->fn();
    job->done.set_value();
    return G_SOURCE_REMOVE;
}

gboolean quitLoop(gpointer data) {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

}  // namespace

LoopThread::LoopThread() {
    if (gdbus::variant::kNetwork) {
        m_context = g_main_context_ref(g_main_context_default());
    } else {
        m_context = g_main_context_new();
#ifndef GDBUS_NETMGR_VARIANT
        btmgr_set_main_context(m_context);
#endif
    }
    m_loop = g_main_loop_new(m_context, FALSE);
    std::promise<void> started;
    std::future<void> running = started.get_future();
    m_thread = std::thread([this, &started] {
        g_main_context_push_thread_default(m_context);
        GSource* source = g_idle_source_new();
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                static_cast<std::promise<void>*>(data)->set_value();
                return G_SOURCE_REMOVE;
            },
            &started, nullptr);
        g_source_attach(source, m_context);
        g_source_unref(source);
        g_main_loop_run(m_loop);
        g_main_context_pop_thread_default(m_context);
    });
    running.wait();
}

LoopThread::~LoopThread() {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_LOW);
    g_source_set_callback(source, quitLoop, m_loop, nullptr);
    g_source_attach(source, m_context);
    g_source_unref(source);
    m_thread.join();
    // What the layer left scheduled runs once more, so nothing it holds leaks.
    while (g_main_context_iteration(m_context, FALSE)) {
    }
#ifndef GDBUS_NETMGR_VARIANT
    btmgr_set_main_context(nullptr);
#endif
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

bool LoopThread::tryRun(const std::function<void()>& fn, int timeoutMs) {
    // Leaked on purpose when the loop never runs it: the caller then ends.
    Job* job = new Job{fn, {}};
    std::future<void> done = job->done.get_future();
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_callback(source, runJob, job, nullptr);
    g_source_attach(source, m_context);
    g_source_unref(source);
    if (done.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
        return false;
    }
    delete job;
    return true;
}

void LoopThread::run(const std::function<void()>& fn) {
    if (!tryRun(fn, kRunTimeoutMs)) {
        std::fprintf(stderr, "loop thread did not run a posted call within %d ms\n", kRunTimeoutMs);
        std::_Exit(1);
    }
}

int liveSources(GMainContext* context) {
    GSource* probe = g_idle_source_new();
    guint last = g_source_attach(probe, context);
    GSource* current = g_main_current_source();
    int live = 0;
    for (guint id = 1; id < last; id++) {
        GSource* source = g_main_context_find_source_by_id(context, id);
        if (source != nullptr && source != current) {
            live++;
        }
    }
    g_source_destroy(probe);
    g_source_unref(probe);
    return live;
}

}  // namespace dbustest
