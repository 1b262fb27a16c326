// The envelope around the karaoke engine's store: any JSON document, and any
// "encryptedContent", deciphered and parsed again.
#include <cstddef>
#include <cstdint>

#include <cJSON.h>

#include "qv_envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cJSON* doc = cJSON_ParseWithLength(reinterpret_cast<const char*>(data), size);
    if (doc == nullptr) {
        return 0;
    }
    cJSON_Delete(qvUnwrapEnvelope(doc));
    return 0;
}
