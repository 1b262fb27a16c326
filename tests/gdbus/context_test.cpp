// The Bluetooth manager's main-context functions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "context.h"
#include "events.h"
#include "loop_thread.h"

namespace {

std::vector<std::string>* g_criticals = nullptr;

void recordCritical(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    if (g_criticals != nullptr) {
        g_criticals->push_back(message);
    }
}

gboolean noop(gpointer) {
    return G_SOURCE_REMOVE;
}

gboolean noopIo(GIOChannel*, GIOCondition, gpointer) {
    return G_SOURCE_REMOVE;
}

TEST(MainContext, RefusalsWarnAndGiveZero) {
    std::vector<std::string> criticals;
    g_criticals = &criticals;
    guint handler = g_log_set_handler(nullptr, G_LOG_LEVEL_CRITICAL, recordCritical, nullptr);
    GMainContext* context = g_main_context_new();
    btmgr_set_main_context(context);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    GIOChannel* channel = g_io_channel_unix_new(fds[0]);

    EXPECT_EQ(btmgr_timeout_add(10, nullptr, nullptr), 0u);
    EXPECT_EQ(btmgr_idle_add(nullptr, nullptr), 0u);
    EXPECT_EQ(btmgr_io_add_watch_full(nullptr, 0, G_IO_IN, noopIo, nullptr, nullptr), 0u);
    EXPECT_EQ(btmgr_io_add_watch(nullptr, G_IO_IN, noopIo, nullptr), 0u);
    EXPECT_EQ(criticals, (std::vector<std::string>{
                             "btmgr_timeout_add: assertion 'function != NULL' failed",
                             "btmgr_idle_add: assertion 'function != NULL' failed",
                             "btmgr_io_add_watch_full: assertion 'channel != NULL' failed",
                             "btmgr_io_add_watch_full: assertion 'channel != NULL' failed",
                         }));

    // Removing what the context does not have.
    EXPECT_FALSE(btmgr_source_remove(0));
    EXPECT_FALSE(btmgr_source_remove(4242));
    guint once = btmgr_idle_add(noop, nullptr);
    EXPECT_TRUE(btmgr_source_remove(once));
    EXPECT_FALSE(btmgr_source_remove(once)) << "already gone";

    g_io_channel_unref(channel);
    close(fds[0]);
    close(fds[1]);
    btmgr_set_main_context(nullptr);
    g_main_context_unref(context);
    g_log_remove_handler(nullptr, handler);
    g_criticals = nullptr;
}

struct Fired {
    dbustest::Events* events;
    GMainContext* context;
    std::string name;
};

gboolean firedSource(gpointer data) {
    Fired* f = static_cast<Fired*>(data);
    f->events->add(f->name + (g_main_context_is_owner(f->context) ? "" : " on the wrong thread"));
    return G_SOURCE_REMOVE;
}

gboolean firedIo(GIOChannel*, GIOCondition condition, gpointer data) {
    Fired* f = static_cast<Fired*>(data);
    f->events->add(f->name + ((condition & G_IO_IN) ? "" : " without input") +
                   (g_main_context_is_owner(f->context) ? "" : " on the wrong thread"));
    return G_SOURCE_REMOVE;
}

void destroyed(gpointer data) {
    Fired* f = static_cast<Fired*>(data);
    f->events->add(f->name + " destroyed");
}

TEST(MainContext, SourcesRunOnThePublishedContextsThread) {
    dbustest::Events events;
    dbustest::LoopThread loop;
    ASSERT_EQ(btmgr_get_main_context(), loop.context());
    Fired idle{&events, loop.context(), "idle"};
    Fired timeout{&events, loop.context(), "timeout"};
    Fired io{&events, loop.context(), "io"};
    Fired removed{&events, loop.context(), "removed"};
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    GIOChannel* channel = g_io_channel_unix_new(fds[0]);

    // Added from this (another) thread; run by the loop's thread.
    EXPECT_NE(btmgr_idle_add(firedSource, &idle), 0u);
    EXPECT_NE(btmgr_timeout_add(1, firedSource, &timeout), 0u);
    guint ioId = btmgr_io_add_watch_full(channel, G_PRIORITY_HIGH, G_IO_IN, firedIo, &io, destroyed);
    ASSERT_NE(ioId, 0u);
    GSource* ioSource = g_main_context_find_source_by_id(loop.context(), ioId);
    ASSERT_NE(ioSource, nullptr);
    EXPECT_EQ(g_source_get_priority(ioSource), G_PRIORITY_HIGH);
    guint plain = btmgr_io_add_watch(channel, G_IO_IN, firedIo, &removed);
    EXPECT_EQ(g_source_get_priority(g_main_context_find_source_by_id(loop.context(), plain)),
              G_PRIORITY_DEFAULT);
    EXPECT_EQ(g_main_context_find_source_by_id(g_main_context_default(), plain), nullptr);
    EXPECT_TRUE(btmgr_source_remove(plain));
    ASSERT_EQ(write(fds[1], "x", 1), 1);

    EXPECT_TRUE(events.waitFor("idle"));
    EXPECT_TRUE(events.waitFor("timeout"));
    EXPECT_TRUE(events.waitFor("io"));
    EXPECT_TRUE(events.waitFor("io destroyed"));
    loop.run([] {});
    EXPECT_EQ(events.count("removed"), 0);
    g_io_channel_unref(channel);
    close(fds[0]);
    close(fds[1]);
}

TEST(MainContext, ANewStartPublishesTheNewContext) {
    GMainContext* first = nullptr;
    {
        dbustest::LoopThread loop;
        first = loop.context();
        EXPECT_EQ(btmgr_get_main_context(), first);
    }
    EXPECT_EQ(btmgr_get_main_context(), nullptr) << "cleared at stop";
    dbustest::LoopThread again;
    EXPECT_EQ(btmgr_get_main_context(), again.context());
    guint id = btmgr_timeout_add(600000, noop, nullptr);
    EXPECT_NE(g_main_context_find_source_by_id(again.context(), id), nullptr);
    EXPECT_TRUE(btmgr_source_remove(id));
}

}  // namespace
