#include "screengrab.h"

#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include <cutils/properties.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/sleep_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/screen_source.h"

#define GRAB_LOG(level, fmt, ...) \
    fprintf(stdout, "[ScreenGrab][%s][%s:%d]" fmt, level, "main", __LINE__, ##__VA_ARGS__)

namespace {

const int kFourccNv21 = 0x3132564E;
const int kFourccNv12 = 0x3231564E;
const char* const kEncoders[] = {"/dev/amvenc_avc", "/dev/amvenc_multi", "/dev/vc8000"};

unsigned char clamp(int v) {
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// One pixel of the conversion: R, G, B (and 255 when `alpha`).
void yuvPixel(int y, int u, int v, unsigned char* out, bool alpha) {
    const int yy = 1192 * (y - 16);
    const int vv = v - 128;
    const int uu = u - 128;
    out[0] = clamp((yy + 1634 * vv) >> 10);
    out[1] = clamp((yy - 833 * vv - 400 * uu) >> 10);
    out[2] = clamp((yy + 2066 * uu) >> 10);
    if (alpha) {
        out[3] = 255;
    }
}

void convert(const unsigned char* nv21, unsigned char* out, int width, int height, int bytes) {
    const unsigned char* chroma = nv21 + static_cast<size_t>(width) * height;
    for (int row = 0; row < height; row += 2) {
        const unsigned char* vu = chroma + static_cast<size_t>(row / 2) * width;
        for (int r = row; r < row + 2 && r < height; r++) {
            for (int x = 0; x < width; x++) {
                const size_t at = static_cast<size_t>(r) * width + x;
                const int v = vu[(x & ~1)];
                const int u = vu[(x & ~1) + 1];
                yuvPixel(nv21[at], u, v, out + at * bytes, bytes == 4);
            }
        }
    }
}

void usage(const char* prog) {
    fprintf(
        stderr,
        "Usage: %s [-f output file] [-t capture type, 0: video only, 1 : osd & video] [-r resolution: 720p, "
        "1080p]\n",
        prog);
}

}  // namespace

android::vdin_screen_source& screenSource() {
    static android::vdin_screen_source source;
    return source;
}

void nv21_to_rgb32(const unsigned char* nv21, unsigned char* out, int width, int height) {
    convert(nv21, out, width, height, 4);
}

void nv21_to_rgb24(const unsigned char* nv21, unsigned char* out, int width, int height) {
    convert(nv21, out, width, height, 3);
}

int isSoftEncode() {
    for (const char* node : kEncoders) {
        vyrhost::UniqueFd fd(open(VYR_PATH(node), O_RDWR | O_CLOEXEC));
        if (fd.get() >= 0) {
            return 0;
        }
    }
    return 1;
}

int setVideoRotation(android::vdin_screen_source& source, int degree) {
    int angle;
    switch (degree) {
        case 1:
            angle = 270;
            break;
        case 2:
            angle = 180;
            break;
        case 3:
            angle = 90;
            break;
        case 0:
            return 0;
        default:
            return 1;
    }
    printf("setVideoRotation angle:%d ", angle);
    source.set_rotation(angle);
    return 0;
}

ScreenCatch& ScreenCatch::getInstance() {
    static ScreenCatch* instance = new ScreenCatch();
    return *instance;
}

void ScreenCatch::setCaptureSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void ScreenCatch::setFrameRate(int rate) {
    m_frameRate = rate;
}

void ScreenCatch::startScreenGrabLoop(int, void (*)(SCREEN_GRAB_INFO_*)) {}

void ScreenCatch::stopScreenGrabLoop() {}

int ScreenCatch::screenGrab(int type, SCREEN_GRAB_INFO_* out, int mode) {
    if (type > 1) {
        return -1;
    }
    android::vdin_screen_source& source = screenSource();
    const unsigned int port = type == 0 ? 0x11000000 : 0x11000001;
    m_type = type;
    const auto releaseHandle = [&source] {
        if (source.get_CameraHandle() >= 0) {
            source.set_CameraHandle(-1);
        }
    };
    int r = source.init(type);
    if (r < 0) {
        printf("init faield\n");
        releaseHandle();
        return r;
    }
    int fourcc = kFourccNv21;
    if (mode != 1) {
        bool hardware = false;
        for (const char* node : kEncoders) {
            vyrhost::UniqueFd fd(open(VYR_PATH(node), O_RDWR | O_CLOEXEC));
            hardware = hardware || fd.get() >= 0;
        }
        if (hardware) {
            fourcc = kFourccNv12;
            printf("hardware encode,nv12:%d ", fourcc);
        } else {
            printf("Open /dev/amvenc_avc failed, use software encoder instead!");
            printf("softencode,nv21:%d ", fourcc);
        }
    }
    if ((r = source.set_format(m_width, m_height, fourcc)) < 0) {
        printf("set format faield");
        releaseHandle();
        return r;
    }
    if ((r = source.set_port_type(port)) < 0) {
        printf("set port type faield");
        releaseHandle();
        return r;
    }
    char value[PROPERTY_VALUE_MAX];
    if (property_get("persist.sys.builtinrotation", value, "0") > 0) {
        const long degree = strtol(value, nullptr, 0);
        if (degree > 0) {
            printf("setVideoRotation degree:%lx\r\n", degree);
            if (setVideoRotation(source, static_cast<int>(degree > 3 ? 4 : degree)) != 0) {
                printf("degree is not right");
            }
        }
    }
    if ((r = source.set_frame_rate(m_frameRate)) < 0) {
        printf("set frame rate failed ");
        releaseHandle();
        return r;
    }
    if ((r = source.set_amlvideo2_crop(0, 0, m_width, m_height)) < 0) {
        printf("set crop faield ");
        releaseHandle();
        return r;
    }
    if ((r = source.start_v4l2_device()) < 0) {
        printf("start v4l2 device faield");
        releaseHandle();
        return r;
    }
    vyrhost::sleepUs(110000);
    android::aml_screen_buffer_info info;
    memset(&info, 0, sizeof(info));
    r = source.aquire_buffer(&info);
    if (r >= 0) {
        const size_t len = static_cast<size_t>(m_width) * m_height * 4;
        auto* data = static_cast<unsigned char*>(malloc(len));
        if (data == nullptr) {
            r = -1;
        } else {
            nv21_to_rgb32(static_cast<const unsigned char*>(info.buffer_mem), data, m_width, m_height);
            out->data = data;
            out->len = static_cast<int>(len);
            out->width = m_width;
            out->height = m_height;
            r = 0;
        }
        source.release_buffer(info.buffer_mem);
    }
    source.stop_v4l2_device();
    releaseHandle();
    return r;
}

namespace quorin {
namespace service {

JpegEncoder& JpegEncoder::Instance() {
    static JpegEncoder instance;
    return instance;
}

int JpegEncoder::encodeJpegFromARGB8888(const unsigned char* pixels, int width, int height,
                                        const std::string& path) {
    return encodeJpegFromARGB8888WithScale(pixels, width, height, width, height, path);
}

int JpegEncoder::encodeJpegFromARGB8888WithScale(const unsigned char* pixels, int width, int height,
                                                 int outWidth, int outHeight, const std::string& path) {
    if (outWidth <= 0 || outHeight <= 0) {
        return 0;
    }
    auto* rgb = static_cast<unsigned char*>(malloc(static_cast<size_t>(outWidth) * outHeight * 3));
    if (rgb == nullptr) {
        fprintf(stderr, "error: can't allocate memory\n");
        return 0;
    }
    for (int y = 0; y < outHeight; y++) {
        for (int x = 0; x < outWidth; x++) {
            const size_t from = (static_cast<size_t>(y) * height / outHeight * width +
                                 static_cast<size_t>(x) * width / outWidth) *
                                4;
            memcpy(rgb + (static_cast<size_t>(y) * outWidth + x) * 3, pixels + from, 3);
        }
    }
    int ok = encode_jpeg_from_argb8888_helper(rgb, outWidth, outHeight, path);
    free(rgb);
    return ok;
}

}  // namespace service
}  // namespace quorin

namespace {

// libjpeg's own handler exits the process; this one returns to the encoder.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    fprintf(stderr, "jpeg: %s\n", text);
    longjmp(err->jump, 1);
}

// Everything between the jump point and the jump is plain data, so the
// jump leaves nothing unreleased but the memory buffer, which the caller frees.
bool compress(unsigned char** jpeg, unsigned long* size, const unsigned char* rgb, int width, int height) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, jpeg, size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

int encode_jpeg_from_argb8888_helper(const unsigned char* rgb, int width, int height,
                                     const std::string& path) {
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const bool encoded = compress(&jpeg, &size, rgb, width, height);
    std::string data;
    if (encoded) {
        data.assign(reinterpret_cast<const char*>(jpeg), size);
    }
    free(jpeg);
    if (!encoded) {
        return 0;
    }
    // Written beside the target and renamed over it: a failed write leaves
    // what was there, and a link at the path is replaced, never followed.
    if (vyrhost::writeFileAtomic(path, data, vyrhost::plainOpenMode(path)) != 0) {
        const int err = errno;
        if (err == ENOSPC || err == EDQUOT || err == EIO || err == EFBIG) {
            fprintf(stderr, "can't write %s: %s\n", path.c_str(), strerror(err));
        } else {
            fprintf(stderr, "can't open %s\n", path.c_str());
        }
        return 0;
    }
    return 1;
}

int screengrabMain(int argc, char** argv) {
    const char* file = nullptr;
    int type = 0;
    int width = 1920, height = 1080;
    optind = 1;
    int opt;
    while ((opt = getopt(argc, argv, "f:t:r:")) != -1) {
        switch (opt) {
            case 'f':
                file = optarg;
                break;
            case 't':
                type = atoi(optarg);
                break;
            case 'r':
                if (strcmp(optarg, "720p") == 0) {
                    width = 1280;
                    height = 720;
                } else if (strcmp(optarg, "360p") == 0) {
                    width = 640;
                    height = 360;
                } else {
                    width = 1920;
                    height = 1080;
                }
                break;
            default:
                usage(argv[0]);
                break;
        }
    }
    if (file == nullptr) {
        fprintf(stderr, "no output file\n");
        usage(argv[0]);
        return 255;
    }
    if (type != 0 && type != 1) {
        fprintf(stderr, "invalid capture type: %d\n", type);
        usage(argv[0]);
        return 255;
    }
    ScreenCatch& grab = ScreenCatch::getInstance();
    grab.setCaptureSize(width, height);
    SCREEN_GRAB_INFO_ info;
    if (grab.screenGrab(type, &info, 0) != 0) {
        GRAB_LOG("Error", "screenGrab failed\n");
        return 255;
    }
    GRAB_LOG("Info", "screen capture success, type: %d, width: %d, height: %d, len: %d\n", type, info.width,
             info.height, info.len);
    const std::string path = vyrhost::rootPath(file);
    if (quorin::service::JpegEncoder::Instance().encodeJpegFromARGB8888(info.data, info.width, info.height,
                                                                        path)) {
        GRAB_LOG("Info", "write jpeg success: %s\n", path.c_str());
    } else {
        GRAB_LOG("Error", "write jpeg fail\n");
    }
    free(info.data);
    return 0;
}
