// The remote player's keys in the sink role. The only unit that calls the
// A2DP control library's key functions: their C names (next, previous) are
// too generic to meet anywhere else.
#include "A2DPControl.h"
#include "a2dp_ctl.h"
#include "a2dp_log.h"

namespace quorin {
namespace bluetooth {
namespace A2DP {

bool Control::streamInNext() {
    if (!expectConnection(1)) return false;
    A2DP_INFO("stream in next");
    ::next();
    return true;
}

bool Control::streamInPre() {
    if (!expectConnection(1)) return false;
    A2DP_INFO("stream in pre");
    ::previous();
    return true;
}

bool Control::streamInVolume(bool up) {
    if (!expectConnection(1)) return false;
    A2DP_INFO("stream in volume %s", up ? "up" : "down");
    if (up) {
        ::volume_up();
    } else {
        ::volume_down();
    }
    return true;
}

bool Control::streamInPause() {
    if (!expectConnection(1)) return false;
    ::pause_play();
    return true;
}

bool Control::streamInPlay() {
    if (!expectConnection(1)) return false;
    A2DP_INFO("stream in start play");
    ::start_play();
    return true;
}

bool Control::streamInStop() {
    if (!expectConnection(1)) return false;
    A2DP_INFO("stream in stop play");
    ::stop_play();
    return true;
}

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
