/*
 * Checks the BSTR allocation functions and the owning com::Bstr wrapper: a stored length that
 * counts embedded nuls, a terminator past that length, null kept apart from empty, and copies with
 * their own storage. The raw-function tests must free what they allocate by hand.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

TEST(Bstr, keepsItsLengthAcrossEmbeddedNuls) {
    const auto text = u"a\0b\0"sv;
    // The text is 4 units long (a, nul, b, nul). Only the explicit length carries both nuls
    // through; index 4 is the added terminator.
    BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SysStringLen(copy), 4u);
    EXPECT_EQ(std::u16string_view(copy, 4), text);
    EXPECT_EQ(copy[4], u'\0');
    SysFreeString(copy);
}

TEST(Bstr, nullStaysNullAndHasNoLength) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Bstr, copiesUpToTheFirstNulFromPlainText) {
    BSTR copy = SysAllocString(u"abc\0def");
    EXPECT_EQ(SysStringLen(copy), 3u);
    SysFreeString(copy);
}

TEST(Bstr, lengthWithoutTextIsZeroFilled) {
    BSTR blank = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(blank, nullptr);
    // Views one unit more than the 3 requested, so the terminator is checked too.
    EXPECT_EQ(std::u16string_view(blank, 4), u"\0\0\0\0"sv);
    SysFreeString(blank);
}

TEST(Bstr, ownerDistinguishesEmptyFromNullAndCopiesText) {
    const com::Bstr null;
    const com::Bstr empty(u"");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(com::Bstr::copyOf(nullptr).isNull());

    com::Bstr original(u"x\0y"sv);
    com::Bstr copy = original;
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy.view(), u"x\0y"sv);
    com::Bstr moved = std::move(original);
    EXPECT_TRUE(original.isNull()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.view(), u"x\0y"sv);
}

} // namespace
