// The hardware layer's ini parser and HalTools_IniCfg on fixture files.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HalTools_IniCfg.h"
#include "vyrhal_iniparser.h"
#include "vyrtest/temp_root.h"

namespace {

std::string g_errors;

int recordError(const char* fmt, ...) {
    char buf[8192];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_errors += buf;
    return n;
}

struct DictDeleter {
    void operator()(dictionary* d) const { vyrhalxx_iniparser_freedict(d); }
};
using Dict = std::unique_ptr<dictionary, DictDeleter>;

class IniParser : public ::testing::Test {
protected:
    void SetUp() override {
        g_errors.clear();
        vyrhalxx_iniparser_set_error_callback(recordError);
    }
    void TearDown() override { vyrhalxx_iniparser_set_error_callback(nullptr); }
    Dict load(const std::string& text) {
        root.write("/factory/t.ini", text);
        return Dict(vyrhalxx_iniparser_load("/factory/t.ini"));
    }
    vyrtest::TempRoot root;
};

std::string str(const dictionary* d, const char* key) {
    const char* v = vyrhalxx_iniparser_getstring(d, key, "<absent>");
    return v ? v : "<null>";
}

}  // namespace

TEST_F(IniParser, ValueForms) {
    Dict d = load(
        "top = before any section\n"
        "# comment\n"
        "; another comment\n"
        "\n"
        "[PaNeL_Info]\n"
        "quoted = \"  a ; b  \"\n"
        "single = '  c # d '\n"
        "plain =   a ; b  \n"
        "Name = MiXeD Case\n"
        "empty_quotes = \"\"\n"
        "empty_single = ''\n"
        "nothing =\n"
        "only_comment = ; note\n"
        "only_hash =   # note\n"
        "joined = abc\\\n"
        "   def\n"
        "  [ Second ]  \n"
        "k = v\n");
    ASSERT_TRUE(d) << g_errors;
    struct Case {
        const char* key;
        const char* want;
    } cases[] = {
        {":top", "before any section"},     {"panel_info:quoted", "  a ; b  "},
        {"PANEL_INFO:SINGLE", "  c # d "},  {"Panel_Info:plain", "a"},
        {"panel_info:name", "MiXeD Case"},  {"panel_info:empty_quotes", ""},
        {"panel_info:empty_single", ""},    {"panel_info:nothing", ""},
        {"panel_info:only_comment", ""},    {"panel_info:only_hash", ""},
        {"panel_info:joined", "abc   def"}, {"second:k", "v"},
        {"panel_info", "<null>"},           {"panel_info:missing", "<absent>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(d.get(), c.key), c.want) << c.key;
    }
    EXPECT_EQ(vyrhalxx_iniparser_getnsec(d.get()), 2);
    EXPECT_STREQ(vyrhalxx_iniparser_getsecname(d.get(), 0), "panel_info");
    EXPECT_STREQ(vyrhalxx_iniparser_getsecname(d.get(), 1), "second");
    EXPECT_EQ(vyrhalxx_iniparser_getsecname(d.get(), 2), nullptr);
    EXPECT_EQ(vyrhalxx_iniparser_getsecname(d.get(), -1), nullptr);
    EXPECT_EQ(vyrhalxx_iniparser_getsecnkeys(d.get(), "PANEL_INFO"), 10);
    EXPECT_EQ(vyrhalxx_iniparser_getsecnkeys(d.get(), "absent"), 0);
    std::vector<const char*> keys(1);
    EXPECT_EQ(vyrhalxx_iniparser_getseckeys(d.get(), "Second", keys.data()), keys.data());
    EXPECT_STREQ(keys[0], "second:k");
    EXPECT_EQ(vyrhalxx_iniparser_getseckeys(d.get(), "absent", keys.data()), nullptr);
    EXPECT_EQ(vyrhalxx_iniparser_find_entry(d.get(), "SECOND"), 1);
    EXPECT_EQ(vyrhalxx_iniparser_find_entry(d.get(), "third"), 0);
}

TEST_F(IniParser, FilesThatDoNotLoad) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"one malformed line", "[s]\nk = v\nthis line has no equals sign\nj = w\n", "syntax error in"},
        {"key missing before =", "[s]\n= v\n", "syntax error in"},
        {"3095 characters", "[s]\nk = " + std::string(3095 - 4, 'x') + "\n", "input line too long"},
    };
    for (const Case& c : cases) {
        g_errors.clear();
        EXPECT_FALSE(load(c.text)) << c.what;
        EXPECT_NE(g_errors.find(c.message), std::string::npos) << c.what << ": " << g_errors;
    }
    g_errors.clear();
    EXPECT_EQ(vyrhalxx_iniparser_load("/factory/none.ini"), nullptr);
    EXPECT_NE(g_errors.find("iniparser: cannot open /factory/none.ini"), std::string::npos);
}

TEST_F(IniParser, LineLengthLimitAndShortLastLine) {
    Dict longest = load("[s]\nk = " + std::string(3094 - 4, 'y') + "\n");
    ASSERT_TRUE(longest) << g_errors;
    EXPECT_EQ(str(longest.get(), "s:k").size(), 3090u);
    // A one-character last line without a newline is not even a syntax error.
    Dict shortLast = load("[s]\nk = v\nx");
    ASSERT_TRUE(shortLast) << g_errors;
    EXPECT_EQ(str(shortLast.get(), "s:k"), "v");
    EXPECT_FALSE(load("[s]\nk = v\nxy")) << "two characters are a line";
}

TEST_F(IniParser, MalformedInputNeverCrashes) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    const char alphabet[] = "[]=\"';#\\ \t\nab\r\x01\xff";
    for (int file = 0; file < 200; ++file) {
        std::string text;
        size_t len = next() % 4000;
        for (size_t i = 0; i < len; ++i) {
            text += alphabet[next() % (sizeof alphabet - 1)];
        }
        if (file % 10 == 0) {
            text += std::string(next() % 5000, '\\');
        }
        Dict d = load(text);
        // Whatever loaded must answer lookups and dumps.
        vyrhalxx_iniparser_getstring(d.get(), ":a", nullptr);
        FILE* sink = std::fopen("/dev/null", "w");
        ASSERT_NE(sink, nullptr);
        vyrhalxx_iniparser_dump_ini(d.get(), sink);
        std::fclose(sink);
    }
}

TEST_F(IniParser, TypedGetters) {
    Dict d = load(
        "[n]\nhex = 0x1F\noct = 017\ndec = -5\nreal = 2.5e1\n"
        "[b]\nt1 = true\nt2 = Yes\nt3 = 1\nf1 = false\nf2 = No\noff = off\n");
    ASSERT_TRUE(d) << g_errors;
    EXPECT_EQ(vyrhalxx_iniparser_getint(d.get(), "n:hex", 0), 31);
    EXPECT_EQ(vyrhalxx_iniparser_getint(d.get(), "n:oct", 0), 15);
    EXPECT_EQ(vyrhalxx_iniparser_getlongint(d.get(), "n:dec", 0), -5);
    EXPECT_EQ(vyrhalxx_iniparser_getint(d.get(), "n:none", 77), 77);
    EXPECT_EQ(vyrhalxx_iniparser_getint(d.get(), "n", 77), 77) << "a section has no value";
    EXPECT_DOUBLE_EQ(vyrhalxx_iniparser_getdouble(d.get(), "n:real", 0.0), 25.0);
    EXPECT_DOUBLE_EQ(vyrhalxx_iniparser_getdouble(d.get(), "n:none", 1.5), 1.5);
    struct Case {
        const char* key;
        int want;
    } cases[] = {{"b:t1", 1}, {"b:t2", 1},   {"b:t3", 1},    {"b:f1", 0},
                 {"b:f2", 0}, {"b:off", -1}, {"b:none", -1}, {"b", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(vyrhalxx_iniparser_getboolean(d.get(), c.key, -1), c.want) << c.key;
    }
    EXPECT_EQ(vyrhalxx_iniparser_getint(nullptr, "n:hex", 3), 3);
    EXPECT_EQ(vyrhalxx_iniparser_getnsec(nullptr), -1);
}

TEST_F(IniParser, IniCfgLookupsAndSwitch) {
    root.write("/factory/board.ini",
               "[PANEL_INFO]\nMAX_PROJECT_ID = 0x20\nname = Panel A\nratio = 1.25\n"
               "[sw]\na = YES\nb = True\nc = No\nd = 1\ne = on\nf = FALSE\n");
    HalTools_IniCfg cfg("/factory/board.ini");
    ASSERT_EQ(cfg.getInitStatus(), 0);
    EXPECT_EQ(cfg.value("panel_info:max_project_id", 0), 32);
    EXPECT_EQ(cfg.value("PANEL_INFO:MAX_PROJECT_ID", 0L), 32L);
    EXPECT_STREQ(cfg.value("Panel_Info:Name", "none"), "Panel A");
    EXPECT_DOUBLE_EQ(cfg.value("PANEL_INFO:ratio", 0.0), 1.25);
    struct Case {
        const char* key;
        int want;
    } cases[] = {{"sw:a", 1}, {"sw:b", 1}, {"sw:c", 0},    {"sw:d", 7},
                 {"sw:e", 7}, {"sw:f", 0}, {"sw:none", 7}, {"sw", 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(cfg.getSwitch(c.key, 7), c.want) << c.key;
    }
    HalTools_IniCfg missing("/factory/none.ini");
    EXPECT_EQ(missing.getInitStatus(), -1);
    EXPECT_STREQ(missing.value("a:b", "def"), "def");
    EXPECT_EQ(missing.getSwitch("a:b", 5), 5);
}

TEST(IniDictionary, GrowsAndReusesSlots) {
    Dict d(vyrhalxx_dictionary_new(10));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size, 128);
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(vyrhalxx_dictionary_set(d.get(), ("k" + std::to_string(i)).c_str(), "v"), 0);
    }
    EXPECT_EQ(d->size, 128) << "the 128th key fits";
    ASSERT_EQ(vyrhalxx_dictionary_set(d.get(), "k128", "last"), 0);
    EXPECT_EQ(d->size, 256);
    EXPECT_EQ(d->n, 129);
    EXPECT_STREQ(vyrhalxx_dictionary_get(d.get(), "k0", nullptr), "v");
    EXPECT_STREQ(vyrhalxx_dictionary_get(d.get(), "k128", nullptr), "last");
    ASSERT_EQ(vyrhalxx_dictionary_set(d.get(), "k5", nullptr), 0) << "replace with no value";
    EXPECT_EQ(vyrhalxx_dictionary_get(d.get(), "k5", "def"), nullptr);
    vyrhalxx_dictionary_unset(d.get(), "k5");
    vyrhalxx_dictionary_unset(d.get(), "k5");
    EXPECT_EQ(d->n, 128);
    EXPECT_STREQ(vyrhalxx_dictionary_get(d.get(), "k5", "def"), "def");
    EXPECT_EQ(vyrhalxx_dictionary_set(nullptr, "a", "b"), -1);
    EXPECT_EQ(vyrhalxx_dictionary_set(d.get(), nullptr, "b"), -1);
    EXPECT_EQ(vyrhalxx_dictionary_hash(""), 0u);
    EXPECT_EQ(vyrhalxx_dictionary_hash(nullptr), 0u);
    EXPECT_EQ(vyrhalxx_dictionary_hash("a"), 0xCA2E9442u);  // one-at-a-time hash of "a"
}

TEST_F(IniParser, DumpFormats) {
    Dict d = load("[Sec]\nk = v\n");
    ASSERT_TRUE(d);
    vyrhalxx_iniparser_set(d.get(), "SEC:Undef", nullptr);
    char* text = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&text, &len);
    vyrhalxx_iniparser_dump(d.get(), f);
    vyrhalxx_iniparser_dump_ini(d.get(), f);
    Dict empty(vyrhalxx_dictionary_new(0));
    vyrhalxx_dictionary_dump(empty.get(), f);
    vyrhalxx_dictionary_dump(d.get(), f);
    std::fclose(f);
    std::string out(text, len);
    std::free(text);
    std::string want =
        std::string("[sec]=UNDEF\n[sec:k]=[v]\n[sec:undef]=UNDEF\n") +
        "\n[sec]\nk                              = v\nundef                          = \n\n\n" +
        "empty dictionary\n" + "                 sec\t[UNDEF]\n" + "               sec:k\t[v]\n" +
        "           sec:undef\t[UNDEF]\n";
    EXPECT_EQ(out, want);
    vyrhalxx_iniparser_unset(d.get(), "Sec:K");
    EXPECT_EQ(vyrhalxx_iniparser_find_entry(d.get(), "sec:k"), 0);
}
