#include "ImagePlayer.h"

#include <cstdlib>

#include "player_forced.h"
#include "vyr_playbin.h"

ImagePlayer::ImagePlayer() : m_controls("ImagePlayer"), m_playbin(new VyrPlaybin("ImagePlayer", true)) {
    m_controls.loadScriptFromEnv();
}

ImagePlayer* ImagePlayer::Instance() {
    // Never destroyed: its loop thread may still report while the process exits.
    static ImagePlayer* const instance = new ImagePlayer();
    return instance;
}

int ImagePlayer::regImagePlayerMSGHandler(pfnVyrPlayerMSGHandler handler) {
    m_controls.log("regImagePlayerMSGHandler");
    m_playbin->setHandler(handler);
    return 0;
}

int ImagePlayer::initImage() {
    m_controls.log("initImage");
    VYR_FORCED("initImage");
    return m_playbin->startLoop() ? 0 : -1;
}

int ImagePlayer::setImageAnimationDirction(int direction) {
    m_controls.log("setImageAnimationDirction " + std::to_string(direction));
    VYR_FORCED("setImageAnimationDirction");
    return 0;
}

int ImagePlayer::setDataSource(const char* uri) {
    m_controls.log(std::string("setDataSource ") + (uri != nullptr ? uri : "(null)"));
    VYR_FORCED("setDataSource");
    return m_playbin->setUri(uri);
}

int ImagePlayer::prepare() {
    m_controls.log("prepare");
    VYR_FORCED("prepare");
    return m_playbin->hasMedia() ? 0 : -1;
}

int ImagePlayer::runMainloop() {
    m_controls.log("runMainloop");
    VYR_FORCED("runMainloop");
    return m_playbin->play();
}

int ImagePlayer::stop() {
    m_controls.log("stop");
    VYR_FORCED("stop");
    return m_playbin->halt();
}

int ImagePlayer::reset() {
    m_controls.log("reset");
    VYR_FORCED("reset");
    return m_playbin->reset();
}

int ImagePlayer::release() {
    m_controls.log("release");
    VYR_FORCED("release");
    return m_playbin->reset();
}

int ImagePlayer::setFrameBufState(bool state) {
    m_controls.log(std::string("setFrameBufState ") + (state ? "1" : "0"));
    VYR_FORCED("setFrameBufState");
    return 0;
}

int ImagePlayer::setRotate(int rotation) {
    m_controls.log("setRotate " + std::to_string(rotation));
    VYR_FORCED("setRotate");
    return 0;
}

int ImagePlayer::isPlaying() {
    m_controls.log("isPlaying");
    VYR_FORCED("isPlaying");
    return m_playbin->state();
}

void ImagePlayer::injectReport(int msg, int ext1, int ext2) {
    m_controls.log("injectReport " + std::to_string(msg) + " " + std::to_string(ext1) + " " +
                   std::to_string(ext2));
    m_playbin->deliver(msg, ext1, ext2);
}
