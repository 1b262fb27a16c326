// State changes of the media player's playbin.
#include "gst_helpers.h"
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_log.h"
#include "mp_playbin.h"

int MediaPlayer::start() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (mpgst::restsIn(playbin, GST_STATE_PLAYING)) {
        MP_DEBUG("already started!\n");
        return 0;
    }
    int result = mpgst::requestState(playbin, GST_STATE_PLAYING);
    // Later PAUSED states are no longer "prepared".
    mpGstWrapPrivate->m_firstPuaseState = 1;
    return result;
}

int MediaPlayer::pause() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    return mpgst::requestState(playbin, GST_STATE_PAUSED);
}

int MediaPlayer::resume() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (mpgst::restsIn(playbin, GST_STATE_PLAYING)) {
        MP_DEBUG("already started!\n");
        return 0;
    }
    GstState current = GST_STATE_VOID_PENDING;
    mpgst::stateNow(playbin, &current, nullptr);
    if (current != GST_STATE_PAUSED) {
        MP_DEBUG("not in paused state!\n");
        return 0;
    }
    return mpgst::requestState(playbin, GST_STATE_PLAYING);
}

int MediaPlayer::isPlaying() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    return mpgst::settledState(playbin) == GST_STATE_PLAYING ? 1 : 0;
}

int MediaPlayer::stop() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    GstStateChangeReturn ret = gst_element_set_state(playbin, GST_STATE_READY);
    if (ret != GST_STATE_CHANGE_SUCCESS) {
        MP_ERROR("set state READY not done at once (%d)\n", static_cast<int>(ret));
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    return 0;
}
