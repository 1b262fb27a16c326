// The control's life, the connection notices of the A2DP control library,
// and the source role's software volume and mute.
#include "A2DPControl.h"

#include "a2dp_ctl.h"
#include "a2dp_log.h"
#include "control_seam.h"

namespace quorin {
namespace bluetooth {
namespace A2DP {

namespace {
// For the connection callback, which the library calls without a context.
std::atomic<Control*> _instance{nullptr};
}  // namespace

Control& Control::getInstance() {
    static Control control;
    return control;
}

Control::Control() {
    _instance = this;
    DeviceType type = DEVICE_TYPE_NONE;
    getDeviceType(type);
    a2dp_ctl_init();
    register_callback(&Control::onConnection);
    m_captureThread = std::thread(&Control::captureTask, this);
}

Control::~Control() {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_captureThread.joinable()) m_captureThread.join();
    a2dp_ctl_delinit();
    _instance = nullptr;
}

void Control::onConnection(int event, const char*) {
    Control* self = _instance;
    if (!self) return;
    if (event == 1) {
        A2DP_INFO("A2DP_CONNECT ");
        self->m_connectionType = 2;
        self->startCapture();
    } else if (event == 0) {
        A2DP_INFO("A2DP_DISCONNECT ");
        self->m_connectionType = 0;
        self->stopCapture();
    }
}

bool Control::getConnectionType(std::string& out) {
    switch (m_connectionType.load()) {
        case 1:
            out = "sink";
            break;
        case 2:
            out = "source";
            break;
        default:
            out = "disconnect";
            break;
    }
    return true;
}

bool Control::connect(bool on, std::string) {
    m_connectionType = on ? 2 : 0;
    return true;
}

bool Control::setListener(Listener listener) {
    m_listener = listener;
    return true;
}

bool Control::expectConnection(int32_t expected) {
    int32_t actual = m_connectionType;
    if (actual == expected) return true;
    A2DP_INFO("Connection Type not correct, expect %d but actually %d", expected, actual);
    return false;
}

bool Control::streamOutMute(bool mute) {
    if (!expectConnection(2)) return false;
    m_mute = mute;
    return true;
}

bool Control::streamOutGetMute(bool& out) {
    if (!expectConnection(2)) return false;
    out = m_mute;
    return true;
}

bool Control::streamOutVolume(int volume) {
    if (!expectConnection(2)) return false;
    m_volume = volume;
    return true;
}

bool Control::streamOutGetVolume(int& out) {
    if (!expectConnection(2)) return false;
    out = m_volume;
    return true;
}

Control* ControlSeam::instance() {
    return _instance;
}

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
