// Module commands through the mailbox, and the debug data fields and sections
// of the debug data service.
#include <binder/Parcel.h>

#include <cstdio>
#include <sstream>

#include "Printer.h"
#include "VyrCmdDebug.h"
#include "VyrDebugClient.h"
#include "VyrParamEncoder.h"

namespace {
const S32 kSupportJsonInstruction = 0x804A;
const char* const prefixFieldCmd = "F_";
const char* const prefixSecCmd = "S_";
const char* const kCallbackKey = "CB_";
}  // namespace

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
    if (g_shmbuf.exchange(request.data(), request.dataSize(), &bytes) != 0) {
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
