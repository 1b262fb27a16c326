// Console of the device-link service: sends raw JSON requests and prints the
// replies. "ravoshtest -c JSON" sends one request; otherwise each
// whitespace-delimited word typed is one request.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrhost/json_text.h"
#include "vyrhost/usage.h"

namespace {

// Far deeper than any request of the service.
constexpr int kRequestDepth = 256;

// False (and nothing sent) when the text is not one JSON value.
bool sendText(pemora::ipc::CommonIPCClient& client, const std::string& text) {
    Json::Value request;
    if (!vyrhost::parseJsonText(text, &request, kRequestDepth, true)) {
        std::fprintf(stderr, "ravoshtest: not a JSON request (or nested deeper than %d): nothing sent\n",
                     kRequestDepth);
        return false;
    }
    Json::Value reply;
    client.sendCmd(request, reply);
    if (!reply.isNull()) {
        std::printf("send_cmd ret: %s\n", Json::writeString(Json::StreamWriterBuilder(), reply).c_str());
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    static const char kUsage[] =
        "usage: ravoshtest [-c TEXT]\n"
        "  console of zemios.Ravosh: one text a line on standard input, or -c TEXT once\n";
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            return vyrhost::printUsage(kUsage, true);
        }
    }
    if (argc != 1 && !(argc == 3 && std::strcmp(argv[1], "-c") == 0)) {
        return vyrhost::printUsage(kUsage, false);
    }
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    if (!client->init("zemios.Ravosh")) {
        std::printf("Ravosh client init failed\n");
    }
    if (argc == 3 && std::strcmp(argv[1], "-c") == 0) {
        sendText(*client, argv[2]);
        return 0;
    }
    for (;;) {
        std::printf("\n> ");
        std::fflush(stdout);
        std::string word;
        if (!(std::cin >> word)) {
            return 0;
        }
        if (!word.empty()) {
            sendText(*client, word);
        }
    }
}
