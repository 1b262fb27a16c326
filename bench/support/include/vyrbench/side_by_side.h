#pragma once
// Measuring a transport beside the raw floor in the same run: a raw echo peer
// over Unix socket pairs, a crew of threads that run one job together, and
// interleaved blocks of both whose times give the counters and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vyrbench {

// A child process echoing fixed-size messages on `count` socket pairs, each
// on its own thread. Start it before this process starts threads.
class RawEcho {
public:
    RawEcho(size_t count, size_t bytes) : m_bytes(bytes) {
        std::vector<int> far;
        for (size_t i = 0; i < count; ++i) {
            int sv[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
                return;
            }
            m_fds.push_back(sv[0]);
            far.push_back(sv[1]);
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            for (int fd : m_fds) {
                ::close(fd);
            }
            std::vector<std::thread> threads;
            for (int fd : far) {
                threads.emplace_back([fd, bytes] {
                    std::vector<char> buf(bytes);
                    while (readFull(fd, buf.data(), bytes) &&
                           ::write(fd, buf.data(), bytes) == static_cast<ssize_t>(bytes)) {
                    }
                });
            }
            for (auto& t : threads) {
                t.join();
            }
            ::_exit(0);
        }
        for (int fd : far) {
            ::close(fd);
        }
    }
    ~RawEcho() {
        for (int fd : m_fds) {
            ::close(fd);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    RawEcho(const RawEcho&) = delete;
    RawEcho& operator=(const RawEcho&) = delete;

    bool ok() const { return m_pid > 0; }
    // One round trip on pair i.
    bool pingPong(size_t i) {
        thread_local std::vector<char> buf;
        buf.resize(m_bytes);
        return ::write(m_fds[i], buf.data(), m_bytes) == static_cast<ssize_t>(m_bytes) &&
               readFull(m_fds[i], buf.data(), m_bytes);
    }

    static bool readFull(int fd, char* p, size_t len) {
        while (len > 0) {
            ssize_t n = ::read(fd, p, len);
            if (n <= 0) {
                return false;
            }
            p += n;
            len -= static_cast<size_t>(n);
        }
        return true;
    }

private:
    size_t m_bytes;
    std::vector<int> m_fds;
    pid_t m_pid = -1;
};

// `size` threads that run one job together; run() returns the wall time from
// the start of all to the end of the last, in seconds (negative on a failure).
class Crew {
public:
    explicit Crew(size_t size) {
        for (size_t i = 0; i < size; ++i) {
            m_threads.emplace_back([this, i] { loop(i); });
        }
    }
    ~Crew() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        for (auto& t : m_threads) {
            t.join();
        }
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    double run(std::function<bool(size_t)> job) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_job = std::move(job);
        m_running = m_threads.size();
        m_failed = false;
        auto start = std::chrono::steady_clock::now();
        ++m_round;
        m_cv.notify_all();
        m_doneCv.wait(lock, [this] { return m_running == 0; });
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return m_failed ? -1.0 : took.count();
    }

private:
    void loop(size_t i) {
        std::unique_lock<std::mutex> lock(m_mutex);
        unsigned long seen = 0;
        for (;;) {
            m_cv.wait(lock, [&] { return m_stop || m_round != seen; });
            if (m_stop) {
                return;
            }
            seen = m_round;
            lock.unlock();
            bool ok = m_job(i);
            lock.lock();
            m_failed = m_failed || !ok;
            if (--m_running == 0) {
                m_doneCv.notify_one();
            }
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_doneCv;
    std::function<bool(size_t)> m_job;
    size_t m_running = 0;
    unsigned long m_round = 0;
    bool m_failed = false;
    bool m_stop = false;
};

// Time of `ops` operations by one thread, in seconds (negative on a failure).
inline double timeOps(int64_t ops, const std::function<bool()>& op) {
    auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < ops; ++i) {
        if (!op()) {
            return -1.0;
        }
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// The result of one side-by-side run, kept for the summary line.
struct Ratio {
    double oursPerSec = 0;
    double rawPerSec = 0;
    double ratio = 0;  // our time / raw time for the same work
};

// Alternates blocks of `ops` operations of ours and of the raw peer (each
// block returns its seconds), the order switching every round so both see
// the same machine. Sets the counters and returns the ratio.
inline Ratio sideBySide(benchmark::State& state, int64_t ops, const std::function<double()>& ours,
                        const std::function<double()>& raw) {
    double oursSec = 0;
    double rawSec = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (rounds % 2 == 0) {
            a = ours();
            b = raw();
        } else {
            b = raw();
            a = ours();
        }
        if (a < 0 || b < 0) {
            state.SkipWithError(a < 0 ? "call failed" : "raw ping-pong failed");
            return Ratio();
        }
        oursSec += a;
        rawSec += b;
        ++rounds;
    }
    Ratio r;
    double total = static_cast<double>(rounds * ops);
    if (rounds == 0 || oursSec <= 0 || rawSec <= 0) {
        return r;
    }
    r.oursPerSec = total / oursSec;
    r.rawPerSec = total / rawSec;
    r.ratio = oursSec / rawSec;
    state.counters["us"] = oursSec / total * 1e6;
    state.counters["raw_us"] = rawSec / total * 1e6;
    state.counters["per_s"] = r.oursPerSec;
    state.counters["raw_per_s"] = r.rawPerSec;
    state.counters["ratio"] = r.ratio;
    return r;
}

}  // namespace vyrbench
