#include "eb_protocol.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "qv_platform.h"

int composeMessage(int category, int sub, const char* payload, int n, char* out, int capacity) {
    if (out == nullptr || capacity < 0 || n < 0 || (n > 0 && payload == nullptr)) {
        QVLOGE("[%s]%s: invalid params\n");
        return -1;
    }
    memset(out, 0, static_cast<size_t>(capacity));
    // The length field holds n + 4 in 16 bits.
    if (n > 0xffff - 4 || n + EB_PROTOCOL_OVERHEAD > capacity) {
        QVLOGE("[%s]%s: payload of %d bytes exceeds the frame limit %d\n", n,
               capacity - EB_PROTOCOL_OVERHEAD);
        return -1;
    }
    unsigned char* p = reinterpret_cast<unsigned char*>(out);
    memcpy(p, EB_PROTOCOL_MAGIC, EB_PROTOCOL_MAGIC_SIZE);
    p[13] = EB_PROTOCOL_VERSION;
    p[14] = 0;
    p[15] = static_cast<unsigned char>((n + 4) >> 8);
    p[16] = static_cast<unsigned char>((n + 4) & 0xff);
    p[17] = static_cast<unsigned char>(category);
    p[18] = static_cast<unsigned char>(sub);
    if (n > 0) {
        memcpy(p + EB_PROTOCOL_HEADER_SIZE, payload, static_cast<size_t>(n));
    }
    unsigned char both = p[17] ^ p[18];
    p[EB_PROTOCOL_HEADER_SIZE + n] = static_cast<unsigned char>(~(both ^ 0x50));
    p[EB_PROTOCOL_HEADER_SIZE + n + 1] = static_cast<unsigned char>(~(both ^ 0x05));
    return n + EB_PROTOCOL_OVERHEAD;
}

int appendParam(char* list, size_t size, const char* name, int value) {
    char pair[128];
    int n = snprintf(pair, sizeof pair, "%s=%d;", name, value);
    size_t used = strlen(list);
    if (n < 0 || static_cast<size_t>(n) >= sizeof pair || used + static_cast<size_t>(n) >= size) {
        QVLOGE("[%s]%s: not enough space to hold for %s\n", name);
        return -1;
    }
    memcpy(list + used, pair, static_cast<size_t>(n) + 1);
    return 0;
}

int packageParamsMessage(int sceneId, const char* list, char* out, int capacity) {
    size_t len = strlen(list);
    if (len > EB_PARAMS_LIST_MAX) {
        QVLOGE("[%s]%s: message to large! %d\n", static_cast<int>(len));
        return -1;
    }
    std::string payload = "sceneId=" + std::to_string(sceneId) + ";" + list;
    return composeMessage(EB_PROTOCOL_CATEGORY_AEF_CTRL, MSG_AEF_SUB_CMD_PARAMS, payload.data(),
                          static_cast<int>(payload.size()), out, capacity);
}
