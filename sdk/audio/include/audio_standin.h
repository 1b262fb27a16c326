#pragma once
// Controls of the audio stand-ins for tests: what was called, canned results,
// and the writer side of the shared rings. Observers run on the thread that
// made the call, outside the stand-in's own locks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace audiostandin {

// --- A2DP control library (a2dp_ctl) ---

struct PcmBlock {
    const void* address = nullptr;
    int bytes = 0;
    std::vector<uint8_t> data;  // the samples as they were handed over
};

// Names of the library's functions in call order (pcm_bluealsa_process excluded: see pcmBlocks).
std::vector<std::string> a2dpCalls();
std::vector<PcmBlock> pcmBlocks();
// Queues connection notices for the library's own callback thread (running between
// a2dp_ctl_init and a2dp_ctl_delinit); false when it is not running.
bool raiseConnection(std::vector<int> events);
// Called with each name as a2dpCalls records it.
void onA2dpCall(std::function<void(const std::string&)> fn);
// Called after the registered callback returned for a queued notice.
void onConnectionDelivered(std::function<void(int event)> fn);
// Called with each block, before pcm_bluealsa_process blocks (see below).
void onPcmBlock(std::function<void(const PcmBlock&)> fn);
// While set, pcm_bluealsa_process does not return.
void setPcmBlocking(bool block);
// Called when a pcm_bluealsa_process call starts to block.
void onPcmBlocked(std::function<void()> fn);

// --- Audio HAL loader (audiohw) ---

// Result of audio_hw_load_interface (non-zero: no device) and of init_check.
void setLoadResult(int rc);
void setInitCheckResult(int rc);
int halLoads();
int halUnloads();
// Every set_parameters text in order. "cap_buffer=NAME,SIZE" sets up the ring NAME of
// SIZE bytes (0: tears it down).
std::vector<std::string> halParameters();
void onHalParameters(std::function<void(const std::string&)> fn);

// --- Audio client's shared rings (audioclient) ---

// A fresh zeroed ring (write position 0); size 0 removes it.
void setupRing(const std::string& name, size_t size);
// Writes bytes at the write position (wrapping) and then advances it, in one step for readers.
bool ringWrite(const std::string& name, const void* data, size_t len);
uint8_t* ringData(const std::string& name);
size_t ringSize(const std::string& name);
// While set, IpcBuffer_get_ptr answers null.
void setRingLookupFails(bool fail);

}  // namespace audiostandin
