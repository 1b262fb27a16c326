// The command files "mods.conf" and "cmds.conf" under a temporary device root.
#include <gtest/gtest.h>

#include <unistd.h>

#include "VyrFileParse.h"
#include "VyrIOException.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/hostile_stick.h"
#include "vyrtest/temp_root.h"

namespace {

const char* const kDir = "/factory/atv/dbg/";

class DbgCfg : public ::testing::Test {
protected:
    void files(const std::string& mods, const std::string& cmds) {
        root.write("/factory/atv/dbg/mods.conf", mods);
        root.write("/factory/atv/dbg/cmds.conf", cmds);
    }
    std::string failure() {
        try {
            VyrFileParse parse(kDir);
        } catch (const VyrIOException& e) {
            return e.get();
        }
        return "no failure";
    }
    vyrtest::TempRoot root;
};

TEST_F(DbgCfg, ModulesAndCommandsWithPrefixKeys) {
    files(
        "# modules\n"
        "[video]\n"
        "command = video\n"
        "instr = 0x8001\n"
        "desc = video module\n"
        "\n"
        "[audio]\n"
        "command=audio\n"
        "instruction=8002\n"
        "stray line outside\n"
        "[bad]\n"
        "command = bad\n"
        "instruction = zz\n"
        "[noinst]\n"
        "command = noinst\n"
        "[video]\n"
        "command = second\n",
        "[getpq]\n"
        "command = getpq\n"
        "belong module = video\n"
        "instruction = 0x10\n"
        "p = ds\n"
        "print format = dd\n"
        "print tags = a, b\n"
        "description = read pq\n"
        "[orphan]\n"
        "command = orphan\n"
        "belong module = nosuch\n"
        "[getpq]\n"
        "command = getpq\n"
        "belong module = video\n"
        "instruction = 0x99\n"
        "[vol]\n"
        "command = vol\n"
        "belong module = audio\n"
        "unknown key = 1\n"
        "instruction = 0x20\n");
    VyrFileParse p(kDir);
    EXPECT_EQ(p.getModNames(), (std::vector<std::string>{"audio", "bad", "noinst", "video"}));
    EXPECT_EQ(p.getModCmds(), (std::vector<std::string>{"audio", "bad", "noinst", "video"}));
    EXPECT_EQ(p.getModInstruct("video"), 0x8001);  // the first "video" block is kept
    EXPECT_EQ(p.getModInstruct("audio"), 0x8002);
    EXPECT_EQ(p.getModInstruct("bad"), -1);
    EXPECT_EQ(p.getModInstruct("noinst"), -1);
    EXPECT_EQ(p.getModInstruct("nosuch"), -1);
    EXPECT_EQ(p.getModDescrip("video"), "video module");
    EXPECT_EQ(p.getModToCmd("video"), "video");
    EXPECT_EQ(p.getModToCmd("nosuch"), "");

    EXPECT_EQ(p.getModHoldCmds(0x8001), std::vector<std::string>{"getpq"});
    EXPECT_EQ(p.getCmdInstruct(0x8001, "getpq"), 0x10);  // the first block of a keyword wins
    EXPECT_EQ(p.getCmdParaFmt(0x8001, "getpq"), "ds");   // "p" is "para format"
    EXPECT_EQ(p.getCmdPrintFmt(0x8001, "getpq"), "dd");
    EXPECT_EQ(p.getCmdPrintTags(0x8001, "getpq"), (std::vector<std::string>{"a", " b"}));
    EXPECT_EQ(p.getCmdDescrip(0x8001, "getpq"), "read pq");
    EXPECT_EQ(p.getCmdName(0x8001, "getpq"), "getpq");
    // "unknown key" closed the block before its instruction line.
    EXPECT_EQ(p.getCmdInstruct(0x8002, "vol"), -1);
    EXPECT_TRUE(p.getModHoldCmds(-1).empty());  // the orphan went nowhere
    EXPECT_EQ(p.getCmdInstruct(0x8001, "nosuch"), -1);
    EXPECT_EQ(p.getCmdParaFmt(0x7777, "getpq"), "");
    EXPECT_TRUE(p.getCmdPrintTags(0x7777, "getpq").empty());
}

TEST_F(DbgCfg, LineWithoutEqualsClosesBlockAndTitleIsReadAgain) {
    files("[m]\ncommand = m\ninstruction = 1\n[n]\ncommand = n\ninstruction = 2",
          "[c]\ncommand = c\nbelong module = n");
    VyrFileParse p(kDir);
    EXPECT_EQ(p.getModInstruct("m"), 1);
    EXPECT_EQ(p.getModInstruct("n"), 2);  // last block, no newline at the end
    EXPECT_EQ(p.getModHoldCmds(2), std::vector<std::string>{"c"});
}

TEST_F(DbgCfg, EmptyKeyMatchesFirstKeywordAndTitlesAreTakenAsTheyStand) {
    files("  [ spaced title ]  \n = kw\ninstruction=0X1f\n", "[c]\n=cmd\n");
    VyrFileParse p(kDir);
    EXPECT_EQ(p.getModToCmd(" spaced title "), "kw");
    EXPECT_EQ(p.getModInstruct(" spaced title "), 0x1f);
}

TEST_F(DbgCfg, FailureTexts) {
    struct Case {
        const char* mods;  // nullptr: file absent
        const char* cmds;
        const char* text;
    } cases[] = {
        {nullptr, "[c]\n", "parse mods fail"},
        {"", "[c]\n", "mods.conf is empty!"},
        {"[m]\n", nullptr, "parse commands fail"},
        {"[m]\n", "", "cmds.conf is empty!"},
    };
    for (const Case& c : cases) {
        vyrtest::TempRoot fresh;
        if (c.mods) {
            fresh.write("/factory/atv/dbg/mods.conf", c.mods);
        }
        if (c.cmds) {
            fresh.write("/factory/atv/dbg/cmds.conf", c.cmds);
        }
        std::string text = "no failure";
        try {
            VyrFileParse parse(kDir);
        } catch (const VyrIOException& e) {
            text = e.get();
        }
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(DbgCfg, ReadFailureIsReadErr) {
    // A directory opens for reading but fails on the first read.
    root.mkdir("/factory/atv/dbg/mods.conf");
    root.write("/factory/atv/dbg/cmds.conf", "[c]\n");
    EXPECT_EQ(failure(), "read err.");
}

// A command file replaced by what a hostile stick can hold: the parse always
// returns, what is no file is an open failure.
TEST_F(DbgCfg, CommandFilesThatAreNoFilesFailAtOnce) {
    vyrtest::HostileStick stick(root.path("/factory/atv/dbg"));
    std::vector<vyrtest::StickItem> items = stick.populate(".conf", "[m]\ncommand = m\ninstruction = 5\n");
    ASSERT_GE(items.size(), 11u);
    for (const vyrtest::StickItem& item : items) {
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        std::string mods = stick.dir() + "/mods.conf";
        ::unlink(mods.c_str());
        ASSERT_EQ(0, ::symlink(item.name.c_str(), mods.c_str()));
        root.write("/factory/atv/dbg/cmds.conf", "[c]\n");
        std::string text;
        auto parse = [&] { text = failure(); };
        ASSERT_TRUE(stick.returnsWithin(parse)) << "still waiting";
        using vyrtest::StickEntry;
        if (item.kind == StickEntry::Fifo || item.kind == StickEntry::Socket ||
            item.kind == StickEntry::Device || item.kind == StickEntry::LinkToDevZero ||
            item.kind == StickEntry::LinkLoop) {
            EXPECT_EQ(text, "parse mods fail");
        } else if (item.kind == StickEntry::DirLoop) {
            EXPECT_EQ(text, "read err.");
        } else {
            EXPECT_EQ(text, "no failure");
        }
    }
    EXPECT_TRUE(stick.outsideUntouched());
}

TEST_F(DbgCfg, LongLinesAreReadInPieces) {
    std::string longDesc(300, 'd');
    files("[m]\ncommand = m\ndescription = " + longDesc + "\ninstruction = 5\n", "[c]\n");
    VyrFileParse p(kDir);
    // The piece after 255 characters has no "=" and closes the block.
    EXPECT_EQ(p.getModDescrip("m"), std::string(255 - 14, 'd'));
    EXPECT_EQ(p.getModInstruct("m"), -1);
}

TEST(DbgCfgInstruction, HexValues) {
    EXPECT_EQ(VyrFileParse::parseInstruction("0x8001"), 0x8001);
    EXPECT_EQ(VyrFileParse::parseInstruction("8001"), 0x8001);
    EXPECT_EQ(VyrFileParse::parseInstruction("zz"), -1);
    EXPECT_EQ(VyrFileParse::parseInstruction(""), -1);
    EXPECT_EQ(VyrFileParse::parseInstruction("0x"), -1);
    EXPECT_EQ(VyrFileParse::parseInstruction("12 34"), -1);
    EXPECT_EQ(VyrFileParse::parseInstruction("123456789"), -1);
    EXPECT_EQ(VyrFileParse::parseInstruction("0x000008001"), 0x8001);
    EXPECT_EQ(VyrFileParse::parseInstruction("000"), 0);
}

}  // namespace

namespace {

TEST(DbgCfgSample, ShippedCatalogueParses) {
    vyrtest::TempRoot root;
    for (const char* name : {"mods.conf", "cmds.conf"}) {
        std::string text;
        ASSERT_TRUE(
            vyrhost::readFile(std::string(VYR_SOURCE_DIR) + "/rootfs/factory/atv/dbg/" + name, &text));
        root.write(std::string("/factory/atv/dbg/") + name, text);
    }
    VyrFileParse p("/factory/atv/dbg/");
    EXPECT_EQ(p.getModNames(), (std::vector<std::string>{"audio", "picture", "system"}));
    EXPECT_EQ(p.getCmdInstruct(0x8040, "gdser"), 0x804A);
    EXPECT_EQ(p.getCmdPrintTags(0x8001, "getpqrange"), (std::vector<std::string>{"item:", " min:", " max:"}));
    EXPECT_EQ(p.getModHoldCmds(0x8001).size(), 4u);
}

}  // namespace
