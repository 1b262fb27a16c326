#pragma once
// The thread that runs the process's default GLib main context, standing for
// the network manager's thread: the ConnMan client is called only from
// closures run there.
#include <glib.h>

#include <functional>
#include <thread>

namespace nettest {

class DefaultLoop {
public:
    DefaultLoop();
    ~DefaultLoop();
    DefaultLoop(const DefaultLoop&) = delete;
    DefaultLoop& operator=(const DefaultLoop&) = delete;

    // Runs `fn` on the loop thread and waits for it (ends the process when
    // the loop never gets to it).
    void run(const std::function<void()>& fn);
    template <typename T>
    T get(const std::function<T()>& fn) {
        T value{};
        run([&] { value = fn(); });
        return value;
    }

private:
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
};

}  // namespace nettest
