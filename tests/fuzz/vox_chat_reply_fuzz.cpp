// The chat backend's JSON answer as the chat client acts on it: any document,
// typed or not as the backend pleases, handed to the answer's dispatcher.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <json/json.h>

#include "ChatGPT.h"
#include "scratch_file.h"

using namespace quorin::service;

namespace {

// Reads every field a listener of the chat answers reads.
class ReadingListener final : public ChatGPTListener {
public:
    void onChatResponse(ChatIntent intent, long id, const Json::Value& data) override {
        (void)intent;
        (void)id;
        Json::StreamWriterBuilder builder;
        (void)Json::writeString(builder, data);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // Without a device record no request leaves; a scratch root holds no video state.
        scratchDir("chat", true);
        return ChatGPT::Instance()->init(std::make_shared<ReadingListener>());
    }();
    (void)ready;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value reply;
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data);
    if (!reader->parse(text, text + size, &reply, &errors)) {
        return 0;
    }
    (void)ChatGPT::Instance()->handleResponse(1, reply);
    return 0;
}
