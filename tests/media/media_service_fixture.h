#pragma once
// What the media program's and media client's tests share: the stand-in
// application manager, the program as a child process, generated media and
// a recorder of client events.
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace mediatest {

// appmgrd, started and serving.
bool startAppManager(vyrtest::ChildProcess& manager, const std::vector<std::string>& env = {});
// One call to appmgrd's "gam" service; the string "failed" when it could not be made.
Json::Value gamCall(const std::string& method, const Json::Value& param = Json::Value());
// Delivers a command to the program through appmgrd's "send".
bool sendCommand(const std::string& command);
// The line appmgrd prints for a record the program sent.
std::string recordLine(const std::string& target, const std::string& command,
                       const std::string& param = "(null)");

// vyrMPlayer with its argument (none when empty); waits until it has said "started".
bool startPlayer(vyrtest::ChildProcess& player, const std::string& argument,
                 const std::vector<std::string>& env = {});
// The program's log line once its service is published and "started" is sent.
extern const char* const kStartedLine;

std::string base64(const std::string& text);

// Generated media in a temporary folder.
class MediaFiles {
public:
    std::string ogg();
    std::string jpeg();
    const std::string& dir() const { return m_dir.dir(); }

private:
    std::string made(int fixture, const char* name, std::string* path);
    vyrtest::TempDir m_dir;
    std::string m_ogg;
    std::string m_jpeg;
};

// Events that reached this process's client functions: id and the "type" text ("" for null).
struct ClientEvent {
    int id;
    std::string type;
    bool null;
};
std::vector<ClientEvent> clientEvents();
void clearClientEvents();
// Waits until `count` events of that type have arrived.
bool waitClientEvent(const std::string& type, size_t count = 1, int timeoutMs = 30000);
size_t countClientEvents(const std::string& type);
// An event function that records into the list above.
void recordClientEvent(int id, Json::Value& value);

// Count of `needle` in `text`.
size_t countOf(const std::string& text, const std::string& needle);

}  // namespace mediatest
