// The debug shell: its interactive run (start-up, prompts, completion tables,
// line interpretation, the terminal-related signals), the module commands
// through the mailbox, and the debug data service's fields and sections.
#include "VyrCmdDebug.h"

#include <binder/Parcel.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

#include "Printer.h"
#include "VyrDebugClient.h"
#include "VyrIOException.h"
#include "VyrParamEncoder.h"

const char* const VyrCmdDebug::kMailbox = "/atv/.tv";

namespace {
const S32 kSupportJsonInstruction = 0x804A;
const char* const prefixFieldCmd = "F_";
const char* const prefixSecCmd = "S_";
const char* const kCallbackKey = "CB_";

// The terminal the signal handlers restore; set while exec runs.
VyrStream* volatile g_stream = nullptr;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

int indexOf(const std::vector<std::string>& list, const std::string& word) {
    auto it = std::find(list.begin(), list.end(), word);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

VyrCmdDebug* VyrCmdDebug::instance() {
    static VyrCmdDebug* mCmdDebug = new VyrCmdDebug();
    return mCmdDebug;
}

int VyrCmdDebug::loadConfig(const std::string& dir) {
    try {
        mFileParse.reset(new VyrFileParse(dir));
    } catch (const VyrIOException& e) {
        std::printf("%s\n", e.get().c_str());
        mFileParse.reset();
        return -1;
    }
    mModules = mFileParse->getModNames();
    mModCmds = mFileParse->getModCmds();
    return 0;
}

int VyrCmdDebug::openMailbox() {
    return g_shmbuf.open(kMailbox);
}

void VyrCmdDebug::endRun(int status) {
    std::fflush(stdout);
    if (g_stream != nullptr) {
        g_stream->ResetTermios();
    }
    std::exit(status);
}

// Ends at once with the terminal restored and a status of its own (a SIGKILL
// of itself would read as "Killed" to the caller).
void VyrCmdDebug::onQuit(int) {
    if (g_stream != nullptr) {
        g_stream->ResetTermios();
    }
    static const char kText[] = "\ntvdbgshell: interrupted\n";
    ssize_t ignored = ::write(STDOUT_FILENO, kText, sizeof kText - 1);
    (void)ignored;
    ::_exit(130);
}

void VyrCmdDebug::onSuspend(int) {
    if (g_stream != nullptr) {
        g_stream->ResetTermios();
    }
    ::kill(::getpid(), SIGSTOP);
}

void VyrCmdDebug::onResume(int) {
    if (g_stream != nullptr) {
        g_stream->SetTermios();
    }
}

void VyrCmdDebug::installSignals() {
    struct sigaction sa = {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = onQuit;
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = onSuspend;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = onResume;
    sigaction(SIGCONT, &sa, nullptr);
}

std::vector<std::string> VyrCmdDebug::getModuleCmds() const {
    std::vector<std::string> list = mModCmds;
    list.insert(list.end(), mJsonsFieldBuf.begin(), mJsonsFieldBuf.end());
    if (list.size() > kMaxTable) {
        list.resize(kMaxTable);
    }
    return list;
}

std::vector<std::string> VyrCmdDebug::getSupportCmds() const {
    std::vector<std::string> list = mModSupportCmds;
    if (list.size() > kMaxTable) {
        list.resize(kMaxTable);
    }
    return list;
}

void VyrCmdDebug::registerTable(const std::vector<std::string>& top, const std::vector<std::string>& mode) {
    mTabWords = top;
    mTabWords.insert(mTabWords.end(), mode.begin(), mode.end());
    mTabPtrs.clear();
    for (const std::string& w : mTabWords) {
        mTabPtrs.push_back(w.c_str());
    }
    mStream->RegistTab(mTabPtrs.data(), static_cast<uint32_t>(mTabPtrs.size()));
}

void VyrCmdDebug::printPrompt() {
    if (mPrompt.empty()) {
        std::printf("%s", mTag.c_str());
    } else {
        std::printf("%s%s@%s", mJsonSelect == 2 ? "F_" : "", mPrompt.c_str(), mTag.c_str());
    }
    std::fflush(stdout);
}

void VyrCmdDebug::exec() {
    mPid = ::getpid();
    int rc = openMailbox();
    if (rc == -1) {
        std::perror(kMailbox);
        std::exit(1);
    }
    if (rc != 0) {
        std::perror("map share memery failed!");
        std::exit(1);
    }
    installSignals();
    if (!mFileParse) {
        std::printf("please load cfg before call <%s>.\n", "exec");
        std::fflush(stdout);
        return;
    }
    mStream.reset(new VyrStream());
    g_stream = mStream.get();
    mCmdWork = VYR_TRUE;
    initJsonData();
    const std::vector<std::string> top = getModuleCmds();
    while (mCmdWork == VYR_TRUE) {
        printPrompt();
        registerTable(top, mPrompt.empty() ? std::vector<std::string>() : getSupportCmds());
        const char* line = mStream->gets();
        if (line == nullptr) {
            if (mStream->isEOF()) {
                std::printf("\n");
                break;
            }
            continue;
        }
        std::string text = line;
        if (text.find_first_not_of(" \t") != std::string::npos) {
            proc(text);
        }
    }
    std::fflush(stdout);
    g_stream = nullptr;
    mStream.reset();  // restores the terminal
    g_shmbuf.close();
}

void VyrCmdDebug::printHelp() {
    std::printf("======= Command ============== Description ============\n");
    if (mPrompt.empty()) {
        for (size_t i = 0; i < mModCmds.size(); ++i) {
            std::printf("\t%s\t\t%s\n", mModCmds[i].c_str(), mFileParse->getModDescrip(mModules[i]).c_str());
        }
        for (const std::string& f : mJsonsFieldBuf) {
            std::printf("\t%s\t\t\n", f.c_str());
        }
    } else if (mJsonSelect == 2) {
        getJsonSecCmds(curFieldValue);
        for (const DEBUG_SEC_S& s : mJsonSecBuf) {
            std::printf("\t%s\t\t%s\n", s.section.c_str(), s.tag.c_str());
        }
    } else {
        S32 mod = mFileParse->getModInstruct(mPrompt);
        for (const std::string& c : mModSupportCmds) {
            std::printf("\t%s\t\t%s\n", c.c_str(), mFileParse->getCmdDescrip(mod, c).c_str());
        }
    }
}

void VyrCmdDebug::proc(const std::string& line) {
    const std::string word = lower(line);
    if (word == "help" || word == "?") {
        printHelp();
        return;
    }
    if (word == "q" || word == "quit") {
        if (mPrompt.empty()) {
            mCmdWork = VYR_FALSE;
        } else {
            mPrompt.clear();
        }
        return;
    }
    int i = indexOf(mModCmds, line);
    if (i >= 0) {
        mJsonSelect = 0;
        mPrompt = mModules[i];
        mModSupportCmds = mFileParse->getModHoldCmds(mFileParse->getModInstruct(mPrompt));
        return;
    }
    i = indexOf(mJsonsFieldBuf, line);
    if (i >= 0) {
        mJsonSelect = 1;
        curFieldValue = mJsonsField[i];
        mPrompt = curFieldValue;
        getJsonSecCmds(curFieldValue);
        mModSupportCmds.clear();
        for (const DEBUG_SEC_S& s : mJsonSecBuf) {
            mModSupportCmds.push_back(s.section);
        }
        mJsonSelect = 2;
        return;
    }
    if (!mPrompt.empty()) {
        size_t cut = line.find(' ');
        std::string first = line.substr(0, cut);
        std::string rest = cut == std::string::npos ? std::string() : line.substr(cut + 1, kMaxArgs);
        if (mJsonSelect == 0 && indexOf(mModSupportCmds, first) >= 0) {
            handleCmd(first, rest);
            return;
        }
        if (mJsonSelect == 2) {
            for (size_t s = 0; s < mJsonSecBuf.size(); ++s) {
                if (mJsonSecBuf[s].section == first) {
                    curSecValue = mJsonSec[s];
                    handleJsonCmd(curFieldValue, curSecValue, rest);
                    return;
                }
            }
        }
    }
    std::printf("Error:Illegal Command.\n");
}

// Module commands through the mailbox, and the debug data fields and sections
// of the debug data service.
int VyrCmdDebug::handleCmd(const std::string& cmd, const std::string& args) {
    const S32 mod = mFileParse->getModInstruct(mPrompt);
    const S32 instruction = mFileParse->getCmdInstruct(mod, cmd);
    android::Parcel request;
    request.writeInt32(instruction);
    int rc = encodeParams(mFileParse->getCmdParaFmt(mod, cmd), args + " ", request);
    if (rc == VYR_PARAM_FORMAT_ERR) {
        std::printf("para format err.\n");
        return -1;
    }
    if (rc != VYR_PARAM_OK) {
        std::printf("parse para err.\n");
        return -1;
    }
    if (request.dataSize() > VyrMailbox::kMaxPayload) {
        std::printf("request too long: %zu bytes, at most %zu.\n", request.dataSize(),
                    VyrMailbox::kMaxPayload);
        return -1;
    }
    std::fflush(stdout);
    std::vector<uint8_t> bytes;
    rc = g_shmbuf.exchange(request.data(), request.dataSize(), &bytes);
    if (rc == -2) {
        // Every further command would wait the same way.
        std::printf("no TV server answers on %s (no reply within %u ms)\n", kMailbox, VyrMailbox::kAnswerMs);
        endRun(1);
    }
    if (rc != 0) {
        std::printf("request failure!\n");
        return -1;
    }
    android::Parcel reply;
    reply.setData(bytes.data(), bytes.size());
    if (bytes.size() < sizeof(int32_t) || reply.readInt32() != 0) {
        std::printf("request failure!\n");
        return -1;
    }
    if (isFirstGetSupportJson && instruction == kSupportJsonInstruction) {
        isSupportJson = reply.readInt32();
        return 0;
    }
    Printer printer(reply);
    printer.fmt(mFileParse->getCmdPrintFmt(mod, cmd).c_str(), mFileParse->getCmdPrintTags(mod, cmd));
    printer.flush();
    return 0;
}

int VyrCmdDebug::handleJsonCmd(const std::string& field, const std::string& section,
                               const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        if (words.size() == kMaxWords) {
            std::printf("too many arguments: at most %zu.\n", kMaxWords);
            return -1;
        }
        words.push_back(w);
    }
    return printJsonData(field, section, static_cast<int>(words.size()), words.data());
}

void VyrCmdDebug::initJsonData() {
    isFirstGetSupportJson = true;
    proc("system");
    proc("gdser");
    proc("q");
    isFirstGetSupportJson = false;
    if (isSupportJson == 1) {
        separateJsonData();
    }
}

void VyrCmdDebug::separateJsonData() {
    std::vector<std::string> listing;
    getDebugData(listing);
    JDInfo.clear();
    std::string field;
    std::string section;
    for (size_t i = 0; i + 1 < listing.size(); ++i) {
        const std::string& kind = listing[i];
        if (kind == "json_field") {
            field = listing[++i];
            section.clear();
            JDInfo[field];
        } else if (kind == "json_sec") {
            section = listing[++i];
            JDInfo[field][section];
        } else if (kind == "json_key") {
            JDInfo[field][section].push_back(listing[++i]);
        }
    }
    getJsonFieldInfo();
}

void VyrCmdDebug::getJsonFieldInfo() {
    mJsonsField.clear();
    mJsonsFieldBuf.clear();
    for (const auto& f : JDInfo) {
        mJsonsField.push_back(f.first);
        mJsonsFieldBuf.push_back(prefixFieldCmd + f.first);
    }
}

void VyrCmdDebug::getJsonSecCmds(const std::string& field) {
    mJsonSec.clear();
    mJsonSecBuf.clear();
    auto f = JDInfo.find(field);
    if (f == JDInfo.end()) {
        return;
    }
    for (const auto& s : f->second) {
        if (s.second.empty()) {
            continue;
        }
        const std::string& first = s.second.front();
        std::string tag;
        if (first.compare(0, 3, kCallbackKey) == 0) {
            tag = first.substr(3);
        }
        mJsonSec.push_back(s.first);
        mJsonSecBuf.push_back(DEBUG_SEC_S{prefixSecCmd + s.first, tag});
    }
}
