#include "vyrsoc/screen_source.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vyrhost/atomic_file.h"
#include "vyrsoc/sim.h"

namespace android {

namespace {

int answer(const std::string& function, const std::string& args = std::string()) {
    const std::string name = "vdin_screen_source::" + function;
    vyrsoc::sim::record(name, args);
    const char* fail = std::getenv("VYR_SCREEN_SOURCE_FAIL");
    if (fail != nullptr && function == fail) {
        return -1;
    }
    return vyrsoc::sim::resultOr(name, 0);
}

std::string join(std::initializer_list<long long> values) {
    std::string out;
    for (long long v : values) {
        out += (out.empty() ? "" : ", ") + std::to_string(v);
    }
    return out;
}

}  // namespace

vdin_screen_source::vdin_screen_source() = default;

vdin_screen_source::~vdin_screen_source() {
    free(m_frame);
}

int vdin_screen_source::init(int type) {
    int r = answer("init", join({type}));
    if (r >= 0) {
        m_handle = 3;
    }
    return r;
}

int vdin_screen_source::set_format(int width, int height, int fourcc) {
    int r = answer("set_format", join({width, height, fourcc}));
    if (r >= 0) {
        m_width = width;
        m_height = height;
    }
    return r;
}

int vdin_screen_source::set_port_type(unsigned int port) {
    char hex[16];
    snprintf(hex, sizeof(hex), "0x%08x", port);
    return answer("set_port_type", hex);
}

int vdin_screen_source::set_rotation(int degree) {
    return answer("set_rotation", join({degree}));
}

int vdin_screen_source::set_frame_rate(int rate) {
    return answer("set_frame_rate", join({rate}));
}

int vdin_screen_source::set_amlvideo2_crop(int x, int y, int width, int height) {
    return answer("set_amlvideo2_crop", join({x, y, width, height}));
}

int vdin_screen_source::start_v4l2_device() {
    int r = answer("start_v4l2_device");
    m_started = r >= 0;
    return r;
}

int vdin_screen_source::stop_v4l2_device() {
    int r = answer("stop_v4l2_device");
    m_started = false;
    return r;
}

int vdin_screen_source::aquire_buffer(aml_screen_buffer_info* info) {
    int r = answer("aquire_buffer");
    if (r < 0 || info == nullptr || !m_started || m_width <= 0 || m_height <= 0) {
        return r < 0 ? r : -1;
    }
    const size_t size = static_cast<size_t>(m_width) * m_height * 3 / 2;
    free(m_frame);
    m_frame = static_cast<unsigned char*>(calloc(size, 1));
    if (m_frame == nullptr) {
        return -1;
    }
    std::string file;
    const char* path = std::getenv("VYR_SCREEN_SOURCE_FRAME");
    if (path != nullptr && path[0] != '\0' && vyrhost::readFile(path, &file)) {
        memcpy(m_frame, file.data(), file.size() < size ? file.size() : size);
    } else {
        // A luma ramp over neutral chroma.
        const size_t luma = static_cast<size_t>(m_width) * m_height;
        for (size_t i = 0; i < luma; i++) {
            m_frame[i] = static_cast<unsigned char>(16 + (i % m_width) * 219 / m_width);
        }
        memset(m_frame + luma, 128, size - luma);
    }
    memset(info, 0, sizeof(*info));
    info->buffer_mem = m_frame;
    m_held++;
    return r;
}

int vdin_screen_source::release_buffer(void* addr) {
    int r = answer("release_buffer", addr == m_frame ? "frame" : "unknown");
    if (addr == m_frame && m_held > 0) {
        m_held--;
    }
    return r;
}

int vdin_screen_source::get_CameraHandle() {
    vyrsoc::sim::record("vdin_screen_source::get_CameraHandle");
    return m_handle;
}

int vdin_screen_source::set_CameraHandle(int handle) {
    int r = answer("set_CameraHandle", join({handle}));
    m_handle = handle;
    return r;
}

}  // namespace android
