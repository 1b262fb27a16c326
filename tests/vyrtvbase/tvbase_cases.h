#pragma once
// One row of a request table: the reply the server gives the command, the
// call, its result, and the words the server must see (none: nothing sent).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vyrtest/tvbase_server.h"

namespace tvcase {

using W = std::vector<int32_t>;

// A C string as the words of its parcel form (bytes, NUL, zero padding).
inline W strWords(const std::string& s) {
    std::string b = s;
    b.resize((s.size() + 4) & ~size_t(3), '\0');
    W w;
    for (size_t i = 0; i < b.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, b.data() + i, 4);
        w.push_back(static_cast<int32_t>(v));
    }
    return w;
}

inline W cat(W a, const W& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    uint32_t cmd;       // the command whose reply is set
    std::string reply;  // items of that reply
    std::function<int()> call;
    int result;
    W sent;  // command code and words; empty when nothing may be sent
};

inline void run(vyrtest::TvBaseServer& server, const std::vector<Case>& cases) {
    ASSERT_TRUE(server.ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reply(c.cmd, c.reply));
        EXPECT_EQ(c.call(), c.result);
        if (c.sent.empty()) {
            EXPECT_TRUE(server.idle());
        } else {
            EXPECT_EQ(server.next().words(), c.sent);
        }
    }
}

}  // namespace tvcase
