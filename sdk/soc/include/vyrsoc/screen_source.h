#pragma once
// The screen source: captures one frame of the video layer (or the display
// composed over it) through the video capture device.
//
// Simulated: every call is logged; results are programmed per function name
// through vyrsoc::sim (for example "vdin_screen_source::start_v4l2_device"),
// or, for a separate process, VYR_SCREEN_SOURCE_FAIL naming one function that
// answers -1. The frame is NV21 of the set size: the file VYR_SCREEN_SOURCE_FRAME
// when set (its bytes, cut or zero-padded to the size), else a synthetic pattern.
#include <cstdint>

namespace android {

struct aml_screen_buffer_info {
    void* buffer_mem;
    int buffer_canvas;
    long tv_sec;
    long tv_usec;
};

class vdin_screen_source {
public:
    vdin_screen_source();
    ~vdin_screen_source();
    vdin_screen_source(const vdin_screen_source&) = delete;
    vdin_screen_source& operator=(const vdin_screen_source&) = delete;

    int init(int type);
    int set_format(int width, int height, int fourcc);
    int set_port_type(unsigned int port);
    int set_rotation(int degree);
    int set_frame_rate(int rate);
    int set_amlvideo2_crop(int x, int y, int width, int height);
    int start_v4l2_device();
    int stop_v4l2_device();
    int aquire_buffer(aml_screen_buffer_info* info);
    int release_buffer(void* addr);
    int get_CameraHandle();
    int set_CameraHandle(int handle);

    // For tests: whether the device runs, and buffers not yet released.
    bool started() const { return m_started; }
    int buffersHeld() const { return m_held; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_handle = -1;
    bool m_started = false;
    int m_held = 0;
    unsigned char* m_frame = nullptr;
};

}  // namespace android
