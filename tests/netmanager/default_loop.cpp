#include "default_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace nettest {
namespace {

constexpr int kRunTimeoutMs = 30000;

struct Job {
    std::function<void()> fn;
    std::promise<void> done;
};

}  // namespace

DefaultLoop::DefaultLoop() {
    m_loop = g_main_loop_new(nullptr, FALSE);
    std::promise<void> started;
    std::future<void> running = started.get_future();
    m_thread = std::thread([this, &started] {
        g_idle_add(
            [](gpointer data) -> gboolean {
                static_cast<std::promise<void>*>(data)->set_value();
                return G_SOURCE_REMOVE;
            },
            &started);
        g_main_loop_run(m_loop);
    });
    running.wait();
}

DefaultLoop::~DefaultLoop() {
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        m_loop, nullptr);
    m_thread.join();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_main_loop_unref(m_loop);
}

void DefaultLoop::run(const std::function<void()>& fn) {
    // Leaked on purpose when the loop never runs it: the process then ends.
    Job* job = new Job{fn, {}};
    std::future<void> done = job->done.get_future();
    g_idle_add(
        [](gpointer data) -> gboolean {
            Job* job = static_cast<Job*>(data);
            job->fn();
            job->done.set_value();
            return G_SOURCE_REMOVE;
        },
        job);
    if (done.wait_for(std::chrono::milliseconds(kRunTimeoutMs)) != std::future_status::ready) {
        std::fprintf(stderr, "the loop thread did not run a posted call within %d ms\n", kRunTimeoutMs);
        std::_Exit(1);
    }
    delete job;
}

}  // namespace nettest
