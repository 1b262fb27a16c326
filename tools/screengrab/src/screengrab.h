#pragma once
// screengrab: one frame of the screen source as a JPEG file.
#include <string>

namespace android {
class vdin_screen_source;
}

enum capture_type { CAPTURE_VIDEO = 0, CAPTURE_OSD_VIDEO = 1 };

struct SCREEN_GRAB_INFO_ {
    unsigned char* data = nullptr;  // width x height x 4 bytes: R, G, B, 255
    int len = 0;
    int width = 0;
    int height = 0;
};

// The program's one screen source.
android::vdin_screen_source& screenSource();

class ScreenCatch {
public:
    static ScreenCatch& getInstance();
    void setCaptureSize(int width, int height);
    void setFrameRate(int rate);
    // 0, or the failing screen-source step's negative result (-1 for a type above 1).
    int screenGrab(int type, SCREEN_GRAB_INFO_* out, int mode);
    void startScreenGrabLoop(int type, void (*callback)(SCREEN_GRAB_INFO_*));
    void stopScreenGrabLoop();

private:
    ScreenCatch() = default;
    int m_width = 1920;
    int m_height = 1080;
    int m_type = -1;
    int m_frameRate = 30;
};

void nv21_to_rgb32(const unsigned char* nv21, unsigned char* out, int width, int height);
void nv21_to_rgb24(const unsigned char* nv21, unsigned char* out, int width, int height);
int isSoftEncode();
int setVideoRotation(android::vdin_screen_source& source, int degree);

namespace quorin {
namespace service {

class JpegEncoder {
public:
    static JpegEncoder& Instance();
    int encodeJpegFromARGB8888(const unsigned char* pixels, int width, int height, const std::string& path);
    int encodeJpegFromARGB8888WithScale(const unsigned char* pixels, int width, int height, int outWidth,
                                        int outHeight, const std::string& path);
};

}  // namespace service
}  // namespace quorin

int encode_jpeg_from_argb8888_helper(const unsigned char* rgb, int width, int height,
                                     const std::string& path);

// The program: options "f:t:r:"; 0 when a frame was captured, 255 when not.
int screengrabMain(int argc, char** argv);
