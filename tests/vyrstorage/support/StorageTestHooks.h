#pragma once
// Seams of the storage service for tests: recorded tool runs, a scripted
// block-device probe and device list, and a sleep that can hold the worker.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BlockProbe.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/wait.h"

// Records every tool run and answers with a scripted status per program
// (first match of argv[0]; a list of statuses is used up in order, its last
// entry repeating). A held program waits in its run until Release().
class ScriptedTools {
public:
    ScriptedTools() {
        vyrhost::setRunHook([this](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
            m_calls.add(argv);
            if (argv[0] == m_held) {
                m_heldEntered.open();
                m_heldRelease.wait(kHoldMs);
            }
            std::lock_guard<std::mutex> lk(m_lock);
            auto it = m_status.find(argv[0]);
            if (it == m_status.end() || it->second.empty()) {
                return 0;
            }
            int rc = it->second.front();
            if (it->second.size() > 1) {
                it->second.erase(it->second.begin());
            }
            return rc;
        });
    }
    ~ScriptedTools() {
        Release();
        vyrhost::setRunHook(nullptr);
    }
    void Answer(const std::string& program, std::vector<int> statuses) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_status[program] = std::move(statuses);
    }
    // Set before the program can run.
    void Hold(const std::string& program) { m_held = program; }
    bool WaitHeld() { return m_heldEntered.wait(); }
    void Release() { m_heldRelease.open(); }
    std::vector<std::vector<std::string>> Calls() { return m_calls.values(); }
    // The runs of one program, in order.
    std::vector<std::vector<std::string>> CallsOf(const std::string& program) {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : m_calls.values()) {
            if (c[0] == program) {
                out.push_back(c);
            }
        }
        return out;
    }

private:
    // A held run ends by Release(); this bound is only the failure path.
    static constexpr int kHoldMs = 120000;

    std::string m_held;
    vyrtest::Gate m_heldEntered;
    vyrtest::Gate m_heldRelease;
    std::mutex m_lock;
    std::map<std::string, std::vector<int>> m_status;
    vyrtest::Recorder<std::vector<std::string>> m_calls;
};

// Devices the probe reports, by kernel name, in order.
class ScriptedDisks {
public:
    ScriptedDisks() {
        storage::SetDeviceListHook([this] {
            std::lock_guard<std::mutex> lk(m_lock);
            std::vector<std::string> names;
            for (const auto& d : m_disks) {
                names.push_back(d.first);
            }
            return names;
        });
        storage::SetBlockProbeHook([this](const std::string& dev, storage::ProbeResult* out) {
            std::lock_guard<std::mutex> lk(m_lock);
            for (const auto& d : m_disks) {
                if ("/dev/" + d.first == dev) {
                    *out = d.second;
                    return true;
                }
            }
            return false;
        });
    }
    ~ScriptedDisks() {
        storage::SetDeviceListHook(nullptr);
        storage::SetBlockProbeHook(nullptr);
    }
    void Add(const std::string& name, const std::string& type, const std::string& label,
             const std::string& uuid = "0000-0001") {
        std::lock_guard<std::mutex> lk(m_lock);
        m_disks.push_back({name, {type, label, uuid}});
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<std::string, storage::ProbeResult>> m_disks;
};

// Records fixed waits instead of sleeping; after Hold() the waits block until Release() (once).
class HeldSleep {
public:
    HeldSleep() {
        vyrhost::setSleepHook([this](uint64_t us) {
            m_waits.add(us / 1000);
            if (m_hold) {
                m_release.wait(kHoldMs);
            }
        });
    }
    ~HeldSleep() {
        Release();
        vyrhost::setSleepHook(nullptr);
    }
    void Hold() { m_hold = true; }
    void Release() { m_release.open(); }
    bool WaitForSleep(size_t n) { return m_waits.waitCount(n); }
    std::vector<uint64_t> WaitsMs() { return m_waits.values(); }

private:
    // A held wait ends by Release(); this bound is only the failure path.
    static constexpr int kHoldMs = 120000;

    std::atomic<bool> m_hold{false};
    vyrtest::Gate m_release;
    vyrtest::Recorder<uint64_t> m_waits;
};
