// Capture path of the source role: the audio HAL copies what it plays into
// the shared ring "blu_capture"; the capture thread drains it in at most two
// blocks (before and after the wrap), scales them in place and hands them to
// bluez-alsa's PCM straight from the ring.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "A2DPControl.h"
#include "IpcBuffer.h"
#include "a2dp_ctl.h"
#include "a2dp_log.h"
#include "audio_hw.h"

namespace quorin {
namespace bluetooth {
namespace A2DP {

namespace {

const char kCaptureBuffer[] = "blu_capture";
const uint32_t kDefaultRing = 40960;
const uint64_t kBytesPerSecond = 192000;
const auto kStopWait = std::chrono::milliseconds(150);

enum { STATE_NONE = 0, STATE_CAPTURING = 1, STATE_STOPPED = 2 };

void setParameters(audio_hw_device* dev, const char* kv) {
    if (dev && dev->set_parameters) dev->set_parameters(dev, kv);
}

struct Block {
    uint8_t* data;
    size_t bytes;
};

}  // namespace

bool Control::loadAudioDevice() {
    audio_hw_device* dev = nullptr;
    int rc = audio_hw_load_interface(&dev);
    if (rc != 0 || !dev) {
        A2DP_INFO("audio_hw_load_interface failed: %d", rc);
        return false;
    }
    A2DP_INFO("hw version: %x", dev->common.version);
    if (dev->common.module) {
        A2DP_INFO("hal api version: %x", dev->common.module->hal_api_version);
        A2DP_INFO("module id: %s", dev->common.module->id ? dev->common.module->id : "");
        A2DP_INFO("module name: %s", dev->common.module->name ? dev->common.module->name : "");
    }
    if (dev->get_supported_devices) A2DP_INFO("supported device: %x", dev->get_supported_devices(dev));
    if (!dev->init_check || dev->init_check(dev) != 0) {
        A2DP_INFO("device not inited, quit");
        audio_hw_unload_interface(dev);
        return false;
    }
    m_audioDev = dev;
    return true;
}

// A request counts from when it is made: the last one decides, whether or
// not the capture thread has acted on it yet.
bool Control::startCapture() {
    A2DP_INFO("=========start=======");
    std::lock_guard<std::mutex> lk(m_lock);
    bool pending = m_reqState != m_curState;
    if (pending ? m_reqState == STATE_CAPTURING : m_curState == STATE_CAPTURING) {
        A2DP_INFO("catpure already started");
        return true;
    }
    if (!m_audioDev && !loadAudioDevice()) {
        A2DP_INFO("load audio dev failed");
        return false;
    }
    A2DP_INFO("start capture");
    m_reqState = STATE_CAPTURING;
    m_wake.notify_all();
    A2DP_INFO("=========end=======");
    return true;
}

bool Control::stopCapture() {
    A2DP_INFO("=======stop start======");
    std::unique_lock<std::mutex> lk(m_lock);
    bool pending = m_reqState != m_curState;
    if (pending ? m_reqState == STATE_STOPPED : m_curState != STATE_CAPTURING) {
        A2DP_INFO("catpure already stopped");
        return true;
    }
    if (pending) {
        // A start the thread has not acted on yet: cancelled, nothing to wait for.
        m_reqState = m_curState;
        m_wake.notify_all();
        A2DP_INFO("=====stop success==== ");
        return true;
    }
    m_reqState = STATE_STOPPED;
    m_wake.notify_all();
    auto deadline = std::chrono::steady_clock::now() + kStopWait;
    if (!m_wake.wait_until(lk, deadline, [this] { return m_curState == m_reqState; })) {
        A2DP_ERROR("stop timeout ! ");
    } else {
        A2DP_INFO("=====stop success==== ");
    }
    return true;
}

void Control::applyRequest() {
    int32_t old = m_curState;
    m_curState = m_reqState;
    A2DP_INFO("start state:  cur %d, next %d, started %d", old, m_curState, m_started ? 1 : 0);
    if (m_curState == STATE_CAPTURING) {
        m_activeSettings = m_settings;
        m_ringSize = m_activeSettings.bufferSize ? m_activeSettings.bufferSize : kDefaultRing;
        m_readPos = 0;
        m_lastWritePos = 0;
        m_started = false;
        char kv[32];
        std::snprintf(kv, sizeof kv, "cap_buffer=blu_capture,%d", static_cast<int>(m_ringSize));
        setParameters(m_audioDev, kv);
        m_capBuf = static_cast<uint8_t*>(IpcBuffer_get_ptr(kCaptureBuffer));
        m_started = true;
    } else {
        setParameters(m_audioDev, "cap_buffer=blu_capture,0");
        m_capBuf = static_cast<uint8_t*>(IpcBuffer_get_ptr(kCaptureBuffer));
        A2DP_INFO("handle->cap_buf=%p", static_cast<void*>(m_capBuf));
        m_started = false;
        m_mute = false;
    }
    // stopCapture waits on the same condition for the state to follow.
    m_wake.notify_all();
}

// Takes what the writer produced since the last drain. The blocks are sent
// with the lock released, so a stop request never waits on a PCM that blocks;
// only this thread changes the ring, so the blocks stay valid meanwhile.
void Control::drain(std::unique_lock<std::mutex>& lock) {
    uint64_t w = IpcBuffer_get_wr_pos(kCaptureBuffer);
    m_lastWritePos = w;
    uint64_t available = (w - m_readPos) % m_ringSize;
    m_readPos = w - available;  // what the writer overwrote is skipped
    if (!m_capBuf) return;
    uint64_t offset = m_readPos % m_ringSize;
    uint64_t tail = m_ringSize - offset;
    Block blocks[2];
    int count = 0;
    if (tail < available) {
        blocks[count++] = {m_capBuf + offset, static_cast<size_t>(tail)};
        blocks[count++] = {m_capBuf, static_cast<size_t>(available - tail)};
    } else {
        blocks[count++] = {m_capBuf + offset, static_cast<size_t>(available)};
    }
    m_readPos += available;
    lock.unlock();
    for (int i = 0; i < count; ++i) sendBlock(blocks[i].data, blocks[i].bytes);
    lock.lock();
}

void Control::captureTask() {
    std::unique_lock<std::mutex> lk(m_lock);
    auto requested = [this] { return m_quit || m_reqState != m_curState; };
    while (!m_quit) {
        if (m_curState == STATE_CAPTURING) {
            uint64_t ns =
                static_cast<uint64_t>(m_activeSettings.periodSize) * 1000000000ull / kBytesPerSecond;
            m_wake.wait_until(lk, std::chrono::steady_clock::now() + std::chrono::nanoseconds(ns), requested);
        } else {
            m_wake.wait(lk, requested);
        }
        if (m_reqState != m_curState) applyRequest();
        if (m_quit) break;
        if (m_started) drain(lk);
    }
    if (m_audioDev) {
        audio_hw_unload_interface(m_audioDev);
        m_audioDev = nullptr;
    }
}

// output_audio_bitstreams: software volume and mute, then the PCM. Volume
// 100 and above passes the samples unchanged; there is no amplification.
void Control::sendBlock(uint8_t* data, size_t bytes) {
    float gain = m_mute ? 0.0f : static_cast<float>(m_volume.load()) / 100.0f;
    if (gain < 1.0f) {
        for (size_t i = 0; i + 1 < bytes; i += 2) {
            int16_t sample;
            std::memcpy(&sample, data + i, sizeof sample);
            float v = static_cast<float>(sample) * gain;
            if (v > 32767.0f) v = 32767.0f;
            if (v < -32768.0f) v = -32768.0f;
            sample = static_cast<int16_t>(v);
            std::memcpy(data + i, &sample, sizeof sample);
        }
    }
    pcm_bluealsa_process(data, static_cast<int>(bytes));
}

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
