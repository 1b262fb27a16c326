// A second client process for the media client tests: links to the
// service, prints "linked" (or "refused" when the service turns it away),
// then prints every event until it is killed. When its link ends it prints
// "link ended", links again and prints "relinked" (or "relink refused").
// With VYR_PROBE_STALL set its listener never returns from the first event.
//   media_client_probe
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "MediaClient.h"

namespace {

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void onEvent(int id, Json::Value& value) {
    std::printf("event %d %s\n", id, value.isObject() ? value["type"].asCString() : "(null)");
    std::fflush(stdout);
    if (std::getenv("VYR_PROBE_STALL") != nullptr) {
        for (;;) {
            pause();
        }
    }
}

class Relinker : public media::ipc::MediaEvtListener {
public:
    void onLinkDied(media::ipc::MediaClient* client) override {
        say("link ended");
        if (client->relink() && client->addEventListener(media::CALLBACK_EVT_MEDIA, onEvent)) {
            say("relinked");
        } else {
            say("relink refused");
        }
    }
};

}  // namespace

int main() {
    auto* client = media::ipc::MediaClient::getInstance();
    if (client->init(std::make_shared<Relinker>()) != 1 ||
        !client->addEventListener(media::CALLBACK_EVT_MEDIA, onEvent)) {
        say("refused");
    } else {
        say("linked");
    }
    for (;;) {
        pause();
    }
}
