#pragma once
// The debug shell's catalogue: modules from "mods.conf" and their commands
// from "cmds.conf", both in a directory of the device.
#include <map>
#include <string>
#include <vector>

#include "vyr_type.h"

class VyrFile;

class VyrFileParse {
public:
    struct VyrModuleInfo {
        std::string strName;  // block title
        std::string strCmd;
        S32 u32Instruction = -1;
        std::string strDescription;
        void clear();
    };
    struct VyrCmdInfo {
        std::string strName;  // block title
        std::string strCmd;
        std::string strBelongMod;
        S32 u32Instruction = -1;
        std::string strParaFormat;
        std::string strPrintFormat;
        std::vector<std::string> tags;
        std::string strDescription;
        void clear();
    };

    // Parses dir + "/mods.conf" and dir + "/cmds.conf" (device paths, under the
    // root prefix). Throws VyrIOException with the text the shell prints.
    explicit VyrFileParse(const std::string& dir);

    std::vector<std::string> getModNames() const;
    std::vector<std::string> getModCmds() const;
    std::string getModToCmd(const std::string& title) const;
    S32 getModInstruct(const std::string& title) const;
    std::string getModDescrip(const std::string& title) const;
    std::vector<std::string> getModHoldCmds(S32 instruction) const;

    std::string getCmdName(S32 modInstruction, const std::string& cmd) const;
    std::string getCmdPrintFmt(S32 modInstruction, const std::string& cmd) const;
    std::string getCmdParaFmt(S32 modInstruction, const std::string& cmd) const;
    std::string getCmdDescrip(S32 modInstruction, const std::string& cmd) const;
    std::vector<std::string> getCmdPrintTags(S32 modInstruction, const std::string& cmd) const;
    S32 getCmdInstruct(S32 modInstruction, const std::string& cmd) const;

    // Hexadecimal with or without "0x"; -1 when the text is not hexadecimal.
    static S32 parseInstruction(const std::string& text);

private:
    void parseMods(const std::string& path);
    void parseCmds(const std::string& path);
    const VyrCmdInfo* findCmd(S32 modInstruction, const std::string& cmd) const;

    std::map<std::string, VyrModuleInfo> m_modules;
    std::map<S32, std::map<std::string, VyrCmdInfo>> m_cmds;
};
