#include "mp_environment.h"

#include <cstdlib>

#include "vyrhost/root_path.h"

namespace mpgst {
namespace {

struct EnvEntry {
    const char* name;
    const char* value;
    bool isPath;
};

// The registry is kept in one file without forking a scanner: the board has
// no room for a scanner process, and a fresh registry is cheap to rebuild.
const EnvEntry kPlayerEnvironment[] = {
    {"GST_PLUGIN_PATH_1_0", "/mtd_pivra/board/lib/gstreamer/gstreamer-1.0", true},
    {"GST_REGISTRY_1_0", "/tmp/gst-registry.bin", true},
    {"GST_REGISTRY_FORK", "no", false},
    {"GST_OMX_CONFIG_DIR", "/mtd_pivra/board", true},
    {"GST_PLUGIN_SCANNER", "/mtd_pivra/board/lib/gstreamer/libexec/gstreamer-1.0/gst-plugin-scanner", true},
    {"ALSA_CONFIG_PATH", "/mtd_pivra/board/etc/alsa.conf", true},
    {"GST_MEDIA_CODEC_PATH", "/mtd_pivra/board/media_codecs.xml", true},
};

}  // namespace

void setPlayerEnvironment() {
    for (const EnvEntry& e : kPlayerEnvironment) {
        ::setenv(e.name, e.isPath ? vyrhost::rootPath(e.value).c_str() : e.value, 1);
    }
}

}  // namespace mpgst
