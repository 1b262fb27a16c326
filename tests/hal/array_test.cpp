#include <gtest/gtest.h>

#include <string>

#include "vyr_mw_common.h"
#include "vyr_tool.h"

namespace {

Array<long> makeList(std::initializer_list<long> values) {
    Array<long> list;
    for (long v : values) {
        list.addTail(v);
    }
    return list;
}

std::string contents(const Array<long>& list) {
    std::string text;
    for (unsigned i = 0; i < list.length(); ++i) {
        text += (i ? "," : "") + std::to_string(list[i]);
    }
    return text;
}

}  // namespace

TEST(Array, IndexAtAndPastTheEndYieldsTheLastElement) {
    Array<long> list = makeList({10, 20, 30});
    ASSERT_EQ(3u, list.length());
    EXPECT_EQ(10, list[0]);
    EXPECT_EQ(30, list[2]);
    EXPECT_EQ(30, list[3]);
    EXPECT_EQ(30, list[1000]);
    EXPECT_EQ(30, list.getAt(3));
    EXPECT_EQ(10, list.head());
    EXPECT_EQ(30, list.tail());
}

TEST(Array, EditsKeepOrder) {
    struct Case {
        const char* name;
        void (*edit)(Array<long>&);
        const char* expected;
    };
    const Case cases[] = {
        {"addHead", [](Array<long>& l) { l.addHead(5); }, "5,10,20,30"},
        {"insert middle", [](Array<long>& l) { EXPECT_EQ(1u, l.insert(1, 15)); }, "10,15,20,30"},
        {"insert past end", [](Array<long>& l) { EXPECT_EQ(3u, l.insert(9, 40)); }, "10,20,30,40"},
        {"insert near tail", [](Array<long>& l) { l.insert(2, 25); }, "10,20,25,30"},
        {"remove middle", [](Array<long>& l) { EXPECT_EQ(2u, l.remove(1)); }, "10,30"},
        {"remove past end", [](Array<long>& l) { EXPECT_EQ(3u, l.remove(3)); }, "10,20,30"},
        {"removeHead", [](Array<long>& l) { l.removeHead(); }, "20,30"},
        {"removeTail", [](Array<long>& l) { l.removeTail(); }, "10,20"},
        {"clear", [](Array<long>& l) { l.clear(); }, ""},
    };
    for (const Case& c : cases) {
        Array<long> list = makeList({10, 20, 30});
        c.edit(list);
        EXPECT_EQ(c.expected, contents(list)) << c.name;
    }
}

TEST(Array, CopiesAreIndependent) {
    Array<long> original = makeList({1, 2});
    Array<long> copy(original);
    Array<long> assigned;
    assigned.addTail(99);
    assigned = original;
    original.addTail(3);
    original = original;  // self-assignment keeps the list
    EXPECT_EQ("1,2,3", contents(original));
    EXPECT_EQ("1,2", contents(copy));
    EXPECT_EQ("1,2", contents(assigned));
}

TEST(Array, PointerListsStoreThePointersOnly) {
    char name[] = "speaker";
    Array<char*> names;
    names.addTail(name);
    name[0] = 'S';
    EXPECT_EQ(name, names[0]);
    EXPECT_STREQ("Speaker", names[0]);

    Array<VYR_MW_SIF_OUTMODE_E> modes;
    modes.addTail(VYR_MW_SIF_OUTMODE_STEREO);
    EXPECT_EQ(VYR_MW_SIF_OUTMODE_STEREO, modes[5]);
}

TEST(Array, EmptyListReadsAreHarmless) {
    Array<std::string> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ("", list[0]);
    EXPECT_EQ("", list.head());
    EXPECT_EQ("", list.tail());
    list.removeHead();
    list.removeTail();
    EXPECT_EQ(0u, list.length());
}
