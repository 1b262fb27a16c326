#pragma once
// The renderer's player, IPC service and delegate in this process, the "DLNA"
// events seen by a listener in another process, and media served over loopback HTTP.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "Aml_MediaRenderDelegate.h"
#include "IPCService.h"
#include "VyrGstPlayer.h"
#include "dlna_events.h"
#include "player_record.h"
#include "vyrtest/http_server.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

struct Note {
    int code;
    int extra1;
    std::thread::id thread;
};

// Every player notification, handed on to the renderer's handler.
vyrtest::Recorder<Note>& notes();
int countNotes(int code, int extra1 = -1);
void recordNote(int code, int extra1, int extra2);
// While set, a notification with this code waits for the gate before it is handled.
void holdNotification(int code, vyrtest::Gate* gate);

// `ipccall --events DLNA 0` in a child process.
class EventListener {
public:
    bool start(const std::vector<std::string>& env = {});
    std::vector<DlnaEvent> events();
    int count(int id);
    bool waitCount(int id, int n, int timeoutMs = 20000);

private:
    vyrtest::ChildProcess m_child;
};

class RendererTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Generates the fixture, serves it at "/<name>" and returns its URL.
    std::string serve(vyrtest::media::Fixture f);
    // SetAVTransportURI's player steps: the old player discarded, a new one playing `uri`.
    void open(const std::string& uri);
    void discard();
    PlayRecord* record() { return dmrplayer::g_current.load(); }
    // The pipeline's state once it settled.
    GstState settledState();

    vyrtest::TempRoot root;
    vyrtest::TempDir media;
    vyrtest::HttpServer http;
    EventListener listener;
};

// Starts the "DLNA" service once per process.
bool startDlnaService();
