#include "VyrFileParse.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

#include "VyrFile.h"
#include "VyrIOException.h"
#include "vyrhost/root_path.h"

namespace {

const size_t kMaxValueLen = 255;
const char* const kModKeys[] = {"command", "instruction", "description"};
const char* const kCmdKeys[] = {"command",      "belong module", "instruction", "para format",
                                "print format", "print tags",    "description"};

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) {
        return std::string();
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Index of the first keyword that `key` is a leading part of, or -1.
template <size_t N>
int matchKey(const std::string& key, const char* const (&keywords)[N]) {
    for (size_t i = 0; i < N; ++i) {
        std::string kw = keywords[i];
        if (kw.compare(0, key.size(), key) == 0 && key.size() <= kw.size()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Walks the blocks of one file: a title opens a block, its key lines follow,
// and the first other line closes it and is read again outside any block.
template <size_t N>
void readBlocks(VyrFile& file, const char* const (&keywords)[N],
                const std::function<void(const std::string&)>& onOpen,
                const std::function<void(int, const std::string&)>& onKey,
                const std::function<void()>& onClose) {
    bool inBlock = false;
    while (!file.isEOF()) {
        std::string row = file.nextRow();
        if (row.empty()) {
            continue;
        }
        if (inBlock) {
            size_t eq = row.find('=');
            int idx = eq == std::string::npos ? -1 : matchKey(trim(row.substr(0, eq)), keywords);
            if (idx >= 0) {
                onKey(idx, trim(row.substr(eq + 1)).substr(0, kMaxValueLen));
                continue;
            }
            onClose();
            inBlock = false;
            file.rollBack();
            continue;
        }
        std::string t = trim(row);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            onOpen(t.substr(1, t.size() - 2));
            inBlock = true;
        }
    }
    if (inBlock) {
        onClose();
    }
}

std::vector<std::string> splitTags(const std::string& value) {
    std::vector<std::string> tags;
    std::istringstream in(value);
    std::string tag;
    while (std::getline(in, tag, ',')) {
        tags.push_back(tag);
    }
    return tags;
}

// Opens a command file; an unopened or empty file fails with the given texts.
std::unique_ptr<VyrFile> openConf(const std::string& path, const char* openFailure,
                                  const char* emptyFailure) {
    std::unique_ptr<VyrFile> file;
    try {
        file.reset(new VyrFile(path));
    } catch (const VyrIOException&) {
        throw VyrIOException(openFailure);
    }
    if (file->isEmpty()) {
        throw VyrIOException(emptyFailure);
    }
    return file;
}

}  // namespace

void VyrFileParse::VyrModuleInfo::clear() {
    strName.clear();
    strCmd.clear();
    u32Instruction = -1;
    strDescription.clear();
}

void VyrFileParse::VyrCmdInfo::clear() {
    strName.clear();
    strCmd.clear();
    strBelongMod.clear();
    u32Instruction = -1;
    strParaFormat.clear();
    strPrintFormat.clear();
    tags.clear();
    strDescription.clear();
}

S32 VyrFileParse::parseInstruction(const std::string& text) {
    std::string digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return -1;
    }
    // Leading zeros do not count against the 32 bits.
    size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    digits.erase(0, first);
    if (digits.size() > 8) {
        return -1;
    }
    return static_cast<S32>(static_cast<U32>(std::stoul(digits, nullptr, 16)));
}

VyrFileParse::VyrFileParse(const std::string& dir) {
    parseMods(vyrhost::rootPath(dir + "/mods.conf"));
    parseCmds(vyrhost::rootPath(dir + "/cmds.conf"));
}

void VyrFileParse::parseMods(const std::string& path) {
    std::unique_ptr<VyrFile> file = openConf(path, "parse mods fail", "mods.conf is empty!");
    VyrModuleInfo rec;
    readBlocks(
        *file, kModKeys, [&](const std::string& title) { rec.strName = title; },
        [&](int idx, const std::string& value) {
            switch (idx) {
                case 0:
                    rec.strCmd = value;
                    break;
                case 1:
                    rec.u32Instruction = parseInstruction(value);
                    break;
                default:
                    rec.strDescription = value;
                    break;
            }
        },
        [&] {
            m_modules.emplace(rec.strName, rec);
            m_cmds.emplace(rec.u32Instruction, std::map<std::string, VyrCmdInfo>());
            rec.clear();
        });
}

void VyrFileParse::parseCmds(const std::string& path) {
    std::unique_ptr<VyrFile> file = openConf(path, "parse commands fail", "cmds.conf is empty!");
    VyrCmdInfo rec;
    readBlocks(
        *file, kCmdKeys, [&](const std::string& title) { rec.strName = title; },
        [&](int idx, const std::string& value) {
            switch (idx) {
                case 0:
                    rec.strCmd = value;
                    break;
                case 1:
                    rec.strBelongMod = value;
                    break;
                case 2:
                    rec.u32Instruction = parseInstruction(value);
                    break;
                case 3:
                    rec.strParaFormat = value;
                    break;
                case 4:
                    rec.strPrintFormat = value;
                    break;
                case 5:
                    rec.tags = splitTags(value);
                    break;
                default:
                    rec.strDescription = value;
                    break;
            }
        },
        [&] {
            auto mod = m_modules.find(rec.strBelongMod);
            if (mod != m_modules.end()) {
                m_cmds[mod->second.u32Instruction].emplace(rec.strCmd, rec);
            }
            rec.clear();
        });
}

std::vector<std::string> VyrFileParse::getModNames() const {
    std::vector<std::string> out;
    for (const auto& m : m_modules) {
        out.push_back(m.first);
    }
    return out;
}

std::vector<std::string> VyrFileParse::getModCmds() const {
    std::vector<std::string> out;
    for (const auto& m : m_modules) {
        out.push_back(m.second.strCmd);
    }
    return out;
}

std::string VyrFileParse::getModToCmd(const std::string& title) const {
    auto m = m_modules.find(title);
    return m == m_modules.end() ? std::string() : m->second.strCmd;
}

S32 VyrFileParse::getModInstruct(const std::string& title) const {
    auto m = m_modules.find(title);
    return m == m_modules.end() ? -1 : m->second.u32Instruction;
}

std::string VyrFileParse::getModDescrip(const std::string& title) const {
    auto m = m_modules.find(title);
    return m == m_modules.end() ? std::string() : m->second.strDescription;
}

std::vector<std::string> VyrFileParse::getModHoldCmds(S32 instruction) const {
    std::vector<std::string> out;
    auto m = m_cmds.find(instruction);
    if (m != m_cmds.end()) {
        for (const auto& c : m->second) {
            out.push_back(c.first);
        }
    }
    return out;
}

const VyrFileParse::VyrCmdInfo* VyrFileParse::findCmd(S32 modInstruction, const std::string& cmd) const {
    auto m = m_cmds.find(modInstruction);
    if (m == m_cmds.end()) {
        return nullptr;
    }
    auto c = m->second.find(cmd);
    return c == m->second.end() ? nullptr : &c->second;
}

std::string VyrFileParse::getCmdName(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->strName : std::string();
}

std::string VyrFileParse::getCmdPrintFmt(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->strPrintFormat : std::string();
}

std::string VyrFileParse::getCmdParaFmt(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->strParaFormat : std::string();
}

std::string VyrFileParse::getCmdDescrip(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->strDescription : std::string();
}

std::vector<std::string> VyrFileParse::getCmdPrintTags(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->tags : std::vector<std::string>();
}

S32 VyrFileParse::getCmdInstruct(S32 modInstruction, const std::string& cmd) const {
    const VyrCmdInfo* c = findCmd(modInstruction, cmd);
    return c ? c->u32Instruction : -1;
}
