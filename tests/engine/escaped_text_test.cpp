// Values from files quoted in messages: control bytes and bytes of no UTF-8 character
// escaped, long values cut to a readable piece that names their length, UTF-8
// characters never cut in two.
#include <gtest/gtest.h>

#include <string>

#include "engine/EscapedText.h"

namespace pxc {
namespace {

TEST(QuotedExcerpt, ShortValuesWholeLongOnesCutWithTheirLength) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"empty", "", "''"},
        {"word", "abc", "'abc'"},
        {"forty", std::string(40, 'a'), "'" + std::string(40, 'a') + "'"},
        {"forty_one", std::string(41, 'a'), "'" + std::string(40, 'a') + "...' (41 bytes)"},
        {"huge", std::string(1000000, 'x'), "'" + std::string(40, 'x') + "...' (1000000 bytes)"},
        {"control", "a\x1b[2J\x07\tb\n", "'a\\x1B[2J\\x07\\tb\\n'"},
        {"control_cut", std::string(39, 'a') + "\x1b]52;c;", "'" + std::string(39, 'a') + "\\x1B...' (46 bytes)"},
        {"utf8_counts_characters", [&] { std::string s; for (int i = 0; i < 40; ++i) s += e; return s; }(),
         [&] { std::string s = "'"; for (int i = 0; i < 40; ++i) s += e; return s + "'"; }()},
        {"utf8_not_cut", std::string(39, 'a') + e + e, "'" + std::string(39, 'a') + e + "...' (43 bytes)"},
        {"not_utf8", "a\x80\xC3(\xED\xA0\x80\xF4\x90\x80\x80" + e, "'a\\x80\\xC3(\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80" + e + "'"},
        {"stray_continuation_bytes", std::string(1000, '\x80'), "'" + [] { std::string s; for (int i = 0; i < 40; ++i) s += "\\x80"; return s; }() + "...' (1000 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quotedExcerpt(c.text), c.quoted);
    }
}

TEST(EscapeControlBytes, LineEndsEscapedOrKeptForMessagesOfSeveralLines) {
    const std::string text = "one\x1b[2J\tline\nthe next\r\n";
    EXPECT_EQ(escapeControlBytes(text), "one\\x1B[2J\\tline\\nthe next\\r\\n");
    EXPECT_EQ(escapeControlBytesKeepingLines(text), "one\\x1B[2J\\tline\nthe next\\r\n");
}

}  // namespace
}  // namespace pxc
