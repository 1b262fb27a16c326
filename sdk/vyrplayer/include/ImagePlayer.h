#pragma once
// libvyrimageplayer: the outside photo player, a singleton over one GStreamer
// playbin with headless sinks. Every method may be called from any thread.
// Its reports carry 1 in both extras.
#include <memory>
#include <string>

#include "VyrPlayerControls.h"
#include "VyrPlayerTypes.h"

class VyrPlaybin;

class ImagePlayer {
public:
    static ImagePlayer* Instance();

    int regImagePlayerMSGHandler(pfnVyrPlayerMSGHandler handler);
    int initImage();
    int setImageAnimationDirction(int direction);
    // A file path or URI; null, empty or a missing file is refused (-1).
    int setDataSource(const char* uri);
    int setDataSource(const std::string& uri) { return setDataSource(uri.c_str()); }
    int prepare();
    // Shows the prepared image.
    int runMainloop();
    int stop();
    int reset();
    int release();
    int setFrameBufState(bool state);
    int setRotate(int rotation);
    // A VYR_PLAYER_STATE_ value.
    int isPlaying();

    VyrPlayerControls& controls() { return m_controls; }
    void injectReport(int msg, int ext1, int ext2);

private:
    ImagePlayer();
    VyrPlayerControls m_controls;
    std::unique_ptr<VyrPlaybin> m_playbin;
};
