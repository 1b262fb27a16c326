#pragma once
// Shows one still image through its own playbin; bus messages are only logged.
#include "vyr_mediaplayer_common_type.h"

class JpegPlayer {
public:
    static JpegPlayer* Instance();

    int initJpeg();
    int setDataSource(const char* uri);
    int prepare();
    int start();
    int pause();
    int isPlaying();
    int stop();
    int reset();
    int release();

    // Declared for callers; this library has no rotation or zoom and answers -1.
    int getCurrentRotateDegree();
    int setRotate(int degree);
    int getCurrentZoom();
    int setZoom(int zoom);
    int setZoomMove(int direction);

private:
    JpegPlayer() = default;
    static JpegPlayer* m_JpegPlayer;
};
