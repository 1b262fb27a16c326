// Cutting a streamed chat answer into events and batches, fed piece by piece
// as the HTTP utility would; and the client before the voice service is up.
#include <gtest/gtest.h>

#include <mutex>

#include "ChatGPT.h"
#include "EventStreamParser.h"
#include "QuorinLogger.h"
#include "vyrtest/http_server.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

using quorin::service::ChatGPT;
using quorin::service::ChatHttpResponse;
using quorin::service::EventStream;
using quorin::service::EventStreamParser;

namespace {

class BatchListener : public quorin::service::ChatGPTListener {
public:
    void onChatResponse(quorin::service::ChatIntent intent, long id, const Json::Value& data) override {
        EXPECT_EQ(intent, quorin::service::CHAT_STREAM);
        EXPECT_EQ(id, 7);
        batches.push_back(data);
    }
    std::vector<Json::Value> batches;
};

struct Feed {
    Feed() {
        response.contentType = 2;
        response.id = 7;
        response.listener = listener;
    }
    void piece(std::string text) {
        EXPECT_EQ(ChatGPT::staticBodyWriteCallback(&text[0], 1, text.size(), &response), text.size());
    }
    std::shared_ptr<BatchListener> listener = std::make_shared<BatchListener>();
    ChatHttpResponse response;
};

class RecordingListener : public quorin::service::ChatGPTListener {
public:
    void onChatResponse(quorin::service::ChatIntent intent, long id, const Json::Value&) override {
        answers.add({intent, id});
    }
    vyrtest::Recorder<std::pair<quorin::service::ChatIntent, long>> answers;
};

std::string event(const std::string& tag, const std::string& text) {
    return "id: " + tag + "\ndata: \"" + text + "\"\n\n";
}

}  // namespace

TEST(EventStreamParser, LinesAndEvents) {
    const EventStreamParser& parser = EventStreamParser::Instance();
    std::string key, value;
    EXPECT_FALSE(parser.parseLine("no colon here", key, value));
    ASSERT_TRUE(parser.parseLine(" \tdata :  \"Hi \" \t", key, value));
    EXPECT_EQ(key, "data");
    EXPECT_EQ(value, "\"Hi \"");
    ASSERT_TRUE(parser.parseLine("id: a:b", key, value));
    EXPECT_EQ(value, "a:b");

    auto s = std::make_shared<EventStream>();
    EXPECT_TRUE(parser.parseEventStream(s, "id: [DATA]\ndata: \"Hi \""));
    EXPECT_EQ(s->data, "Hi ");
    // Each tag lands in its own field; the conversation id is replaced, text appended.
    EXPECT_TRUE(parser.parseEventStream(s, "id: [SSE_ID]\ndata: \"one\"\nid: [SSE_ID]\ndata: \"two\""));
    EXPECT_TRUE(parser.parseEventStream(
        s, "id: [REASON]\ndata: r\nid: [PROMPT]\ndata: \"\"p\"\"\nid: [VIDEO]\ndata: v"));
    EXPECT_TRUE(parser.parseEventStream(
        s, "id: [DATA]\ndata: \"there\"\nevent: x\ngarbage\nid: [OTHER]\ndata: lost"));
    EXPECT_EQ(s->sseId, "two");
    EXPECT_EQ(s->reason, "r");
    EXPECT_EQ(s->prompt, "p");
    EXPECT_EQ(s->video, "v");
    EXPECT_EQ(s->data, "Hi there");
    EXPECT_FALSE(s->done);
    // Data before any tag changes nothing but counts; an id alone does not.
    EXPECT_TRUE(parser.parseEventStream(s, "data: \"untagged\""));
    EXPECT_EQ(s->data, "Hi there");
    EXPECT_FALSE(parser.parseEventStream(s, "id: [DATA]"));
    EXPECT_TRUE(parser.parseEventStream(s, "id: [DONE]\ndata: \"ignored\""));
    EXPECT_TRUE(s->done);
    EXPECT_EQ(s->data, "Hi there");
}

TEST(EventStreamParser, BatchesOfTwentyBytesOrDone) {
    Feed f;
    // Cut inside an event and inside the "\n\n": nothing is parsed until it is whole.
    const std::string first = event("[SSE_ID]", "conv-1") + event("[DATA]", "0123456789012345678901234");
    f.piece(first.substr(0, 30));
    f.piece(first.substr(30, first.size() - 31));
    EXPECT_TRUE(f.listener->batches.empty());
    f.piece("\n");
    ASSERT_EQ(f.listener->batches.size(), 1u);
    Json::Value b = f.listener->batches[0];
    EXPECT_EQ(b["sseId"], "conv-1");
    EXPECT_EQ(b["data"], "0123456789012345678901234");
    EXPECT_EQ(b["reason"], "");
    EXPECT_EQ(b["done"], false);

    // 5 and then 5 bytes wait; two events in one piece go out together once they reach 20.
    f.piece(event("[DATA]", "abcde"));
    f.piece(event("[REASON]", "fghij"));
    EXPECT_EQ(f.listener->batches.size(), 1u);
    f.piece(event("[PROMPT]", "12345") + event("[VIDEO]", "67890"));
    ASSERT_EQ(f.listener->batches.size(), 2u);
    b = f.listener->batches[1];
    EXPECT_EQ(b["data"], "abcde");
    EXPECT_EQ(b["reason"], "fghij");
    EXPECT_EQ(b["prompt"], "12345");
    EXPECT_EQ(b["video"], "67890");

    // An event with only an id is logged and skipped; "[DONE]" flushes the pending 10 bytes.
    std::vector<std::string> logged;
    quorin::utils::logger::LoggerSinkManager::instance().setSink(
        [&](int, const std::string& line) { logged.push_back(line); });
    f.piece("id: [DATA]\n\n");
    quorin::utils::logger::LoggerSinkManager::instance().setSink(nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("parseEventStream failed"), std::string::npos);
    f.piece(event("[DATA]", "0123456789"));
    EXPECT_EQ(f.listener->batches.size(), 2u);
    f.piece(event("[DONE]", ""));
    ASSERT_EQ(f.listener->batches.size(), 3u);
    b = f.listener->batches[2];
    EXPECT_EQ(b["data"], "0123456789");
    EXPECT_EQ(b["done"], true);
    EXPECT_EQ(b["sseId"], "conv-1");
    EXPECT_TRUE(f.response.eventStream->done);
    EXPECT_EQ(f.response.offset, f.response.body.size());
}

TEST(EventStreamParser, JsonBodiesAreKeptWhole) {
    Feed f;
    f.response.contentType = 1;
    f.piece(event("[DATA]", "0123456789012345678901234"));
    EXPECT_TRUE(f.listener->batches.empty());
    EXPECT_FALSE(f.response.eventStream);
    EXPECT_EQ(f.response.body, event("[DATA]", "0123456789012345678901234"));
}

TEST(ChatHeaderCallback, ContentTypeInAnySpelling) {
    const struct {
        const char* header;
        int kind;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n", 1},
        {"HTTP/1.1 200 OK\r\ncontent-type: text/event-stream\r\n", 2},
        {"HTTP/1.1 200 OK\r\nX-Content-Type-Options: nosniff\r\nContent-Type: application/json\r\n", 1},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n", 0},
        {"HTTP/1.1 200 OK\r\nContent-Type: application/json", 0},  // no line end yet
    };
    for (const auto& c : cases) {
        ChatHttpResponse r;
        // Fed in two pieces, split inside the name.
        std::string h = c.header;
        std::string a = h.substr(0, 22), b = h.substr(22);
        ChatGPT::staticHeaderWriteCallback(&a[0], 1, a.size(), &r);
        EXPECT_EQ(ChatGPT::staticHeaderWriteCallback(&b[0], 1, b.size(), &r), b.size());
        EXPECT_EQ(r.contentType, c.kind) << c.header;
        EXPECT_EQ(r.header, h);
    }
}

// This process never starts the voice service, so the client has no device record.
TEST(ChatClientAlone, NoDeviceRecordEndsInErrorWithoutARequest) {
    vyrtest::TempRoot root;
    vyrtest::HttpServer server;
    ASSERT_TRUE(server.start());
    root.write("/data/json/service.json",
               R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": ")" +
                   server.url("") + R"("}]}]})");
    server.serveBody("/openAi/recognizeChat", R"({"type": "chat"})", "application/json");
    auto listener = std::make_shared<RecordingListener>();
    ChatGPT::Instance()->init(listener);
    ChatGPT::Instance()->ask(1, "q");
    ChatGPT::Instance()->redrawImage(2, Json::Value(Json::objectValue));
    ASSERT_TRUE(listener->answers.waitCount(2));
    for (const auto& a : listener->answers.values()) {
        EXPECT_EQ(a.first, quorin::service::ERROR);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(ChatClientAlone, AConfiguredBaseUrlIsCachedTheDefaultIsNot) {
    vyrtest::TempRoot root;
    ChatGPT& chat = *ChatGPT::Instance();
    const std::string builtIn = chat.getBaseUrl();
    EXPECT_EQ(builtIn.rfind("https://127.0.0.1", 0), 0u) << builtIn;
    const auto config = [&](const std::string& url) {
        root.write("/data/json/service.json",
                   R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": ")" +
                       url + R"("}]}]})");
    };
    config("");
    EXPECT_EQ(chat.getBaseUrl(), builtIn);
    config("http://127.0.0.1:1234");
    EXPECT_EQ(chat.getBaseUrl(), "http://127.0.0.1:1234");
    config("http://127.0.0.1:5678");
    EXPECT_EQ(chat.getBaseUrl(), "http://127.0.0.1:1234");
}
