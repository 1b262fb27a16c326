#include "kernel_nodes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "earback_settings.h"
#include "kernel_node_names.h"
#include "qv_platform.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace {

// Host path of node `name`; false (logged) when the device path is too long.
bool nodePath(const char* name, std::string* path) {
    char buf[QV_KARAOKE_NODE_PATH_MAX + 1];
    int n = snprintf(buf, sizeof buf, "%s/%s", QV_KARAOKE_NODE_DIR, name);
    if (n < 0 || n > QV_KARAOKE_NODE_PATH_MAX) {
        QVLOGE("[%s]%s: node path of %s too long\n", name);
        return false;
    }
    *path = vyrhost::rootPath(buf);
    return true;
}

vyrhost::UniqueFd openNode(const char* name, int flags) {
    std::string path;
    if (!nodePath(name, &path)) {
        return vyrhost::UniqueFd();
    }
    return vyrhost::UniqueFd(open(path.c_str(), flags | O_CLOEXEC));
}

// Reads at most `max` characters into `buf` (NUL-terminated); the count or -1.
ssize_t readText(int fd, char* buf, size_t max) {
    ssize_t n;
    do {
        n = read(fd, buf, max);
    } while (n < 0 && errno == EINTR);
    buf[n > 0 ? n : 0] = '\0';
    return n;
}

// The 32-bit number at the start of `text` in `base`; false when there is none.
bool parseToken(const char* text, int base, uint32_t* out) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    if (*text == '-' || *text == '+') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long v = strtoull(text, &end, base);
    if (end == text || errno != 0 || v > 0xffffffffull) {
        return false;
    }
    *out = static_cast<uint32_t>(v);
    return true;
}

// The answer to `token`; false when the constant's setting is bad.
bool answerFor(uint32_t token, int on, uint32_t* answer) {
    uint32_t key = 0;
    if (on && !qvEarBackHandshakeKey(&key)) {
        return false;
    }
    *answer = on ? token ^ key : token;
    return true;
}

}  // namespace

int write_node(const char* name, int value) {
    // O_TRUNC changes nothing on sysfs and keeps a longer old text from
    // surviving on a plain file.
    vyrhost::UniqueFd fd = openNode(name, O_RDWR | O_TRUNC);
    if (!fd) {
        QVLOGE("[%s]%s: failed to open %s\n", name);
        return -1;
    }
    char text[16];
    int len = snprintf(text, sizeof text, "%d", value);
    if (write(fd.get(), text, static_cast<size_t>(len)) != len) {
        QVLOGE("[%s]%s: failed to write %d to %s\n", value, name);
        return -1;
    }
    return 0;
}

int karaokeSwitchHandshake(int on) {
    vyrhost::UniqueFd tt = openNode(QV_NODE_TOKEN, O_RDONLY);
    if (!tt) {
        QVLOGE("[%s]%s, open token failed ...\n\n");
        return -1;
    }
    char buf[32];
    ssize_t n = readText(tt.get(), buf, sizeof buf - 1);
    tt.reset();
    uint32_t token = 0;
    if (n <= 0 || !parseToken(buf, 10, &token)) {
        QVLOGE("[%s]%s, failed to read token...\n\n");
        return -1;
    }
    uint32_t answer = 0;
    if (!answerFor(token, on, &answer)) {
        return -1;
    }
    vyrhost::UniqueFd mp = openNode(QV_NODE_ANSWER, O_RDWR | O_TRUNC);
    if (!mp) {
        QVLOGE("[%s]%s, open mp failed ...\n\n");
        return -1;
    }
    char text[16];
    int len = snprintf(text, sizeof text, "%u", answer);
    if (write(mp.get(), text, static_cast<size_t>(len)) != len) {
        QVLOGE("[%s]%s, failed to write token, %s...\n\n", strerror(errno));
        return -1;
    }
    return 0;
}

int micphoneSwitchHandshake(int on) {
    vyrhost::UniqueFd bc = openNode(QV_NODE_MIC_TOKEN, O_RDWR);
    if (!bc) {
        QVLOGE("[%s]%s, open bc failed, %s...\n\n", strerror(errno));
        return -1;
    }
    char buf[65];
    ssize_t n = readText(bc.get(), buf, sizeof buf - 1);
    uint32_t token = 0;
    if (n <= 0 || !parseToken(buf, 16, &token)) {
        QVLOGE("[%s]%s, failed to read bc, %s...\n\n", n < 0 ? strerror(errno) : "no token");
        return -1;
    }
    uint32_t answer = 0;
    std::string text;
    if (!answerFor(token, on, &answer) || !qvEarBackMicAnswer(answer, &text)) {
        return -1;
    }
    // The answer goes back over the token from the start of the node.
    ssize_t w = pwrite(bc.get(), text.data(), text.size(), 0);
    if (w != static_cast<ssize_t>(text.size())) {
        QVLOGE("[%s]%s, failed to write bc, %s...\n\n", w < 0 ? strerror(errno) : "short write");
        return -1;
    }
    // sysfs has no length to cut; a plain file keeps no tail of the token.
    (void)ftruncate(bc.get(), w);
    return 0;
}

std::vector<std::string> kernelEarBackNodeNames() {
    std::vector<std::string> names = {QV_NODE_TOKEN, QV_NODE_ANSWER,    QV_NODE_MIC_TOKEN,
                                      QV_NODE_FBC,   QV_NODE_EQ_ENABLE, QV_NODE_COMP_ENABLE};
    for (const char* n : kGainNodes) names.push_back(n);
    for (const ParamField& f : kEchoNodes) names.push_back(f.name);
    for (const ParamField& f : kReverbNodes) names.push_back(f.name);
    for (const ParamField& f : kCompressNodes) names.push_back(f.name);
    for (int band = 0; band < LST_VAL_EQ_CNT; ++band) {
        for (const char* format : kEqBandNodes) {
            char name[32];
            snprintf(name, sizeof name, format, band);
            names.push_back(name);
        }
    }
    return names;
}
