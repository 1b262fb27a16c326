#pragma once
// Test controls of the stand-in players: a call log, forced results, scripted
// texts and a scripted media record. Every call-log entry is also written to
// standard error as "[vyrplayer] <entry>", so a test can read another
// process's log from its output.
//
// VYR_PLAYER_SCRIPT names a file read when a player is first created, one
// control a line:
//   result OP RC        OP (a method name, e.g. "start") returns RC and does nothing
//   text OP TEXT        the text OP hands out (getMediaLang, getAudioCodecType,
//                       getSubtitleName, getImagDate, artist)
//   info FIELD VALUE    a field of the record getMediaInfo hands out
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "VyrPlayerTypes.h"

class VyrPlayerControls {
public:
    explicit VyrPlayerControls(const char* player) : m_player(player) {}

    void forceResult(const std::string& op, int rc);
    void forceText(const std::string& op, const std::string& text);
    // False for an unknown field or a value that does not fit it.
    bool forceInfo(const std::string& field, const std::string& value);
    void clearForced();
    // Reads a script file as described above; false when it cannot be read or a line is bad.
    bool loadScript(const std::string& path);
    // The script VYR_PLAYER_SCRIPT names, if any; false without one or when it is bad.
    bool loadScriptFromEnv();

    std::vector<std::string> callLog() const;
    void clearCallLog();

    // For the players themselves.
    void log(const std::string& entry);
    bool forcedResult(const char* op, int* rc) const;
    bool forcedText(const char* op, std::string* text) const;
    bool forcedInfo(HX_MM_IMediaInfo* info) const;

private:
    const char* const m_player;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::map<std::string, int> m_results;
    std::map<std::string, std::string> m_texts;
    bool m_hasInfo = false;
    HX_MM_IMediaInfo m_info{};
};
