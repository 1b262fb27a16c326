// A second client process for the media client tests: links to the
// service, prints "linked", then prints every event until it is killed.
// With VYR_PROBE_STALL set its listener never returns from the first event.
//   media_client_probe
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "MediaClient.h"

namespace {

void onEvent(int id, Json::Value& value) {
    std::printf("event %d %s\n", id, value.isObject() ? value["type"].asCString() : "(null)");
    std::fflush(stdout);
    if (std::getenv("VYR_PROBE_STALL") != nullptr) {
        for (;;) {
            pause();
        }
    }
}

}  // namespace

int main() {
    auto* client = media::ipc::MediaClient::getInstance();
    if (client->init(nullptr) != 1 || !client->addEventListener(media::CALLBACK_EVT_MEDIA, onEvent)) {
        std::fprintf(stderr, "media_client_probe: no media service\n");
        return 1;
    }
    std::printf("linked\n");
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}
