#include "qv_envelope.h"

#include <cJSON.h>
#include <cstdlib>

#include "qv_crypt.h"
#include "qv_platform.h"

cJSON* qvUnwrapEnvelope(cJSON* doc) {
    cJSON* flag = cJSON_GetObjectItemCaseSensitive(doc, "isEncrypted");
    cJSON* content = cJSON_GetObjectItemCaseSensitive(doc, "encryptedContent");
    if (!cJSON_IsNumber(flag) || flag->valueint != 1 || !cJSON_IsString(content)) {
        return doc;
    }
    QVLOGE("[%s]%s: config is encrypted, %d\n", flag->valueint);
    char* plain = decryt_json_config(content->valuestring);
    cJSON_Delete(doc);
    if (plain == nullptr) {
        return nullptr;
    }
    cJSON* inner = cJSON_Parse(plain);
    free(plain);
    if (inner == nullptr) {
        QVLOG_TAG(QvLogLevel_ERROR, "[%s]unable to parse json from decrypt content\n");
    }
    return inner;
}
