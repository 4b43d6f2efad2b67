/*
 * Tests conversion, copying and clearing of VARIANTs, both through the C-style functions and
 * through the owning wrapper VariantValue. The conversion tests run tables of rows, each with a
 * source value and the result it must give. The remaining tests check ownership of text: who holds
 * which BSTR after a copy, a move or a conversion in place, and that null text stays distinct from
 * empty text.
 */
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using com::VariantValue;

// Takes the length from the BSTR rather than from a terminator, so an embedded zero character
// would be kept.
std::u16string textOf(const VARIANT& value) {
    return {value.bstrVal, SysStringLen(value.bstrVal)};
}

// The value is held as a LONG for all integer targets and matters only where expected is a success
// code.
struct IntegerCase {
    const char* name;
    VariantValue source;
    VARTYPE target;
    HRESULT expected;
    LONG value;
};

// Text made of digits but too large gives an overflow, however long it is, while text that is no
// whole number gives a type mismatch. For I2, 32768 is one past the top and -32768 just fits. The
// lowest int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
// int.
TEST(VariantChangeType, convertsToIntegersOrSaysWhyNot) {
    const IntegerCase cases[] = {
        {"empty is 0", VariantValue(), VT_I4, S_OK, 0},
        {"I2 widens", VariantValue::i2(-7), VT_INT, S_OK, -7},
        {"true is -1", VariantValue::boolean(true), VT_I4, S_OK, -1},
        {"false is 0", VariantValue::boolean(false), VT_I2, S_OK, 0},
        {"decimal text", VariantValue::text(u" -42 "), VT_INT, S_OK, -42},
        {"plus sign", VariantValue::text(u"+5"), VT_I4, S_OK, 5},
        {"int32 edge", VariantValue::text(u"-2147483648"), VT_I4, S_OK, -2147483647 - 1},
        {"past int32", VariantValue::text(u"2147483648"), VT_I4, DISP_E_OVERFLOW, 0},
        {"past I2", VariantValue::i4(32768), VT_I2, DISP_E_OVERFLOW, 0},
        {"I2 low edge", VariantValue::i4(-32768), VT_I2, S_OK, -32768},
        {"many digits", VariantValue::text(u"99999999999999999999999"), VT_I4, DISP_E_OVERFLOW, 0},
        {"letters", VariantValue::text(u"12a"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"empty text", VariantValue::text(u""), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"null text", VariantValue::nullText(), VT_INT, DISP_E_TYPEMISMATCH, 0},
        {"fraction", VariantValue::text(u"1.5"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"lone sign", VariantValue::text(u"-"), VT_I4, DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        // Starting with text serves both outcomes: a failure must leave the type at VT_BSTR, and a
        // success must replace a value that owns memory.
        VariantValue result = VariantValue::text(u"left alone on failure");
        const HRESULT hr = VariantChangeType(result.get(), &c.source.variant(), 0, c.target);
        EXPECT_EQ(hr, c.expected) << c.name;
        if (FAILED(hr)) {
            EXPECT_EQ(result.type(), VT_BSTR) << c.name;
            continue;
        }
        // Has to hold before the value is read, because the target type decides which union member
        // is valid below.
        ASSERT_EQ(result.type(), c.target) << c.name;
        const LONG got = c.target == VT_I2   ? result.variant().iVal
                         : c.target == VT_I4 ? result.variant().lVal
                                             : result.variant().intVal;
        EXPECT_EQ(got, c.value) << c.name;
    }
}

// Any nonzero number becomes VARIANT_TRUE, as 5 does, and so does the numeric text "-1". The words
// true and false are accepted whatever their case and with a leading space, but "yes" is not.
TEST(VariantChangeType, convertsToBooleans) {
    const struct {
        VariantValue source;
        HRESULT expected;
        VARIANT_BOOL value;
    } cases[] = {
        {VariantValue::i4(5), S_OK, VARIANT_TRUE},
        {VariantValue::i2(0), S_OK, VARIANT_FALSE},
        {VariantValue(), S_OK, VARIANT_FALSE},
        {VariantValue::text(u"TRUE"), S_OK, VARIANT_TRUE},
        {VariantValue::text(u" false"), S_OK, VARIANT_FALSE},
        {VariantValue::text(u"-1"), S_OK, VARIANT_TRUE},
        {VariantValue::text(u"yes"), DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        VariantValue result;
        EXPECT_EQ(VariantChangeType(result.get(), &c.source.variant(), 0, VT_BOOL), c.expected);
        if (SUCCEEDED(c.expected)) {
            EXPECT_EQ(result.variant().boolVal, c.value);
        }
    }
}

// A boolean turns into its number, "-1" for true, unless VARIANT_ALPHABOOL asks for the word.
TEST(VariantChangeType, convertsToText) {
    const struct {
        VariantValue source;
        WORD flags;
        std::u16string text;
    } cases[] = {
        {VariantValue::i4(-2147483647 - 1), 0, u"-2147483648"},
        {VariantValue::integer(7), 0, u"7"},
        {VariantValue::boolean(true), 0, u"-1"},
        {VariantValue::boolean(true), VARIANT_ALPHABOOL, u"True"},
        {VariantValue::boolean(false), VARIANT_ALPHABOOL, u"False"},
        {VariantValue(), 0, u""},
    };
    for (const auto& c : cases) {
        VariantValue result;
        ASSERT_EQ(VariantChangeType(result.get(), &c.source.variant(), c.flags, VT_BSTR), S_OK);
        ASSERT_EQ(result.type(), VT_BSTR);
        // A null BSTR also has length 0, so textOf could not tell it from the empty text that an
        // empty variant must become.
        ASSERT_NE(result.variant().bstrVal, nullptr);
        EXPECT_EQ(textOf(result.variant()), c.text);
    }
}

// Null text stays null here, unlike VT_EMPTY, which becomes an allocated empty text. With source
// and destination the same variant, the conversion of "12" must finish reading the text before
// that text is freed.
TEST(VariantChangeType, keepsANullTextNullAndWorksInPlace) {
    VariantValue value = VariantValue::nullText();
    ASSERT_EQ(VariantChangeType(value.get(), value.get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(value.variant().bstrVal, nullptr);

    VariantValue number = VariantValue::text(u"12");
    ASSERT_EQ(VariantChangeType(number.get(), number.get(), 0, VT_I2), S_OK);
    EXPECT_EQ(number.type(), VT_I2);
    EXPECT_EQ(number.variant().iVal, 12);
}

TEST(VariantChangeType, refusesTypesItDoesNotKnow) {
    const VariantValue source = VariantValue::i4(1);
    VariantValue result;
    EXPECT_EQ(VariantChangeType(result.get(), &source.variant(), 0, 5 /* VT_R8 */),
              DISP_E_BADVARTYPE);
}

TEST(Variant, copyOwnsItsOwnTextAndClearFreesIt) {
    VariantValue original = VariantValue::text(u"abc");
    VARIANT copy;
    // VariantCopy clears its destination first, so the variant needs a valid type before it is
    // used as one.
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &original.variant()), S_OK);
    // Different addresses show that the text was duplicated, so clearing the copy leaves the
    // original's text intact.
    EXPECT_NE(copy.bstrVal, original.variant().bstrVal);
    EXPECT_EQ(textOf(copy), u"abc");

    // Copying over a variant that holds text frees the old text (the leak check sees it).
    ASSERT_EQ(VariantCopy(&copy, &original.variant()), S_OK);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(copy.vt, VT_EMPTY);

    VARIANT unknown;
    VariantInit(&unknown);
    // No known type has this number, and the variant owns nothing, so the refused clear leaves
    // nothing to free.
    unknown.vt = 9999;
    EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
}

TEST(VariantValue, copiesAndMovesLikeAValue) {
    const VariantValue text = VariantValue::text(u"t");
    VariantValue copy = text;
    EXPECT_NE(copy.variant().bstrVal, text.variant().bstrVal);
    VariantValue moved = std::move(copy);
    // The source must end up empty; if it still held the pointer, both destructors would free the
    // same text.
    EXPECT_EQ(copy.type(), VT_EMPTY); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(textOf(moved.variant()), u"t");
    EXPECT_EQ(VariantValue::bstr(nullptr).variant().bstrVal, nullptr);
}

} // namespace
