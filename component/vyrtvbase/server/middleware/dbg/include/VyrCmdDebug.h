#pragma once
// The debug shell: modules and commands from the catalogue run against the TV
// server through the mailbox, and the debug data service's fields browsed.
#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VyrFileParse.h"
#include "VyrMailbox.h"
#include "VyrStream.h"
#include "vyr_type.h"

class VyrCmdDebug {
public:
    struct DEBUG_SEC_S {
        std::string section;  // "S_" + section name
        std::string tag;      // callback tag, or empty
    };

    static VyrCmdDebug* instance();

    int loadConfig(const std::string& dir);
    void exec();
    void proc(const std::string& line);
    int handleCmd(const std::string& cmd, const std::string& args);
    int handleJsonCmd(const std::string& field, const std::string& section, const std::string& args);

    // Maps the mailbox; 0, or the VyrMailbox::open failure with errno set.
    int openMailbox();
    // The current mode's name ("" at top level), and whether the main loop runs.
    const std::string& prompt() const { return mPrompt; }
    bool running() const { return mCmdWork == VYR_TRUE; }

    static const char* const kMailbox;
    static const size_t kMaxTable = 256;
    static const size_t kMaxWords = 255;
    static const size_t kMaxArgs = 255;

private:
    VyrCmdDebug() = default;

    void initJsonData();
    void separateJsonData();
    void getJsonFieldInfo();
    void getJsonSecCmds(const std::string& field);
    std::vector<std::string> getModuleCmds() const;
    std::vector<std::string> getSupportCmds() const;
    void registerTable(const std::vector<std::string>& top, const std::vector<std::string>& mode);
    void printHelp();
    void printPrompt();
    void installSignals();

    // Flushes, restores the terminal and exits with `status`.
    static void endRun(int status);
    static void onQuit(int sig);
    static void onSuspend(int sig);
    static void onResume(int sig);

    std::vector<std::string> mModules;
    std::vector<std::string> mModCmds;
    std::vector<std::string> mJsonsField;
    std::vector<std::string> mJsonSec;
    std::vector<std::string> mModSupportCmds;
    std::string mPrompt;
    VYR_BOOL mCmdWork = VYR_FALSE;
    std::unique_ptr<VyrStream> mStream;
    pid_t mPid = 0;
    std::unique_ptr<VyrFileParse> mFileParse;
    std::string mTag = "TV $";

    int mJsonSelect = 0;  // 0 module mode, 1 a field was just chosen, 2 field mode
    std::map<std::string, std::map<std::string, std::vector<std::string>>> JDInfo;
    std::string curFieldValue;
    std::string curSecValue;
    std::vector<std::string> mJsonsFieldBuf;
    std::vector<DEBUG_SEC_S> mJsonSecBuf;
    bool isFirstGetSupportJson = false;
    int isSupportJson = 0;
    VyrMailbox g_shmbuf;

    std::vector<std::string> mTabWords;
    std::vector<const char*> mTabPtrs;
};
