/*
 * Checks that the string object keeps its own copy of a text, tells null from empty, and accepts
 * its own buffer as the source.
 */
#include "linkctl/trace/OwnedCString.h"

#include <gtest/gtest.h>

namespace linkctl {
namespace {

TEST(OwnedCStringTest, assignCopiesAndNullLeavesNone) {
    OwnedCString text;
    EXPECT_EQ(text.get(), nullptr);
    EXPECT_EQ(text.Length(), 0u);

    char source[] = "Linkbox";
    text.Assign(source);
    // Changing the source afterwards shows that Assign made a copy.
    source[0] = 'X';
    EXPECT_STREQ(text.get(), "Linkbox");
    EXPECT_EQ(text.Length(), 7u);

    text.Assign(nullptr);
    EXPECT_TRUE(text.isNull());
}

TEST(OwnedCStringTest, assignNTakesTheFirstCharactersAndStopsAtTheEnd) {
    const struct {
        const char* text;
        std::size_t n;
        const char* expected;
    } cases[] = {
        {"127.0.0.1:9998", 9, "127.0.0.1"},
        {"abc", 0, ""},
        {"abc", 10, "abc"},
    };
    for (const auto& c : cases) {
        OwnedCString text;
        text.AssignN(c.text, c.n);
        EXPECT_STREQ(text.get(), c.expected);
    }
}

TEST(OwnedCStringTest, assignFromItsOwnTextAndFree) {
    OwnedCString text("host:9998");
    // The source is the object's own buffer, so the new text must be made before the old one is
    // released. Four characters of "host:9998" leave "host".
    text.AssignN(text.get(), 4);
    EXPECT_STREQ(text.get(), "host");
    text.Assign(text.get());
    EXPECT_STREQ(text.get(), "host");
    text.Free();
    EXPECT_TRUE(text.isNull());
}

} // namespace
} // namespace linkctl
