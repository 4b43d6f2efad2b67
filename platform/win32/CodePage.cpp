/*
 * Converts between Windows-1252, UTF-8 and UTF-16 by way of single code points. The source is
 * taken apart by ansiCharToCodePoint, decodeUtf16 or decodeUtf8, and each code point goes straight
 * to codePointToAnsiChar, appendUtf16 or appendUtf8 to be written. The decoders turn ill-formed
 * input into '?' themselves, so a conversion reports no error for bad text. No state is kept
 * between calls.
 */
#include "platform/win32/CodePage.h"

#include <array>

namespace win32 {

namespace {

constexpr char32_t s_replacement = U'?';

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves unassigned
// stand for the C1 controls of their own number.
constexpr std::array<char16_t, 32> s_high = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Outside 0x80..0x9F a Windows-1252 byte equals its code point. The unsigned cast keeps bytes from
// 0x80 up from going negative where char is signed.
char32_t ansiCharToCodePoint(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F)
        return s_high[byte - 0x80];
    return byte;
}

// Reverses ansiCharToCodePoint by searching its table: U+20AC sits at index 0 and gives 0x80,
// U+0178 at index 31 gives 0x9F. U+0080 gives '?', because byte 0x80 is taken by the euro sign.
char codePointToAnsiChar(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < s_high.size(); ++i) {
        if (s_high[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return static_cast<char>(s_replacement);
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool isSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// Calls emit with each code point of a UTF-16 text; an unpaired surrogate is '?'.
template <typename Emit> void decodeUtf16(std::u16string_view wide, Emit emit) {
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // of the text counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(wide[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            emit(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            emit(s_replacement);
        } else {
            emit(unit);
        }
    }
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Calls emit with each code point of a UTF-8 text. Each ill-formed part (a stray
// byte, a sequence cut short, an overlong form, a surrogate, a value past
// U+10FFFF) becomes one '?', and decoding goes on after it.
template <typename Emit> void decodeUtf8(std::string_view utf8, Emit emit) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            emit(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        // The second byte's range rules out overlong forms, surrogates and values
        // past U+10FFFF before any further byte is read.
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        // C0 and C1 could only begin overlong forms, so they end in the last branch together with
        // stray continuation bytes and F5..FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            secondMin = lead == 0xE0 ? 0xA0 : 0x80;
            secondMax = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            secondMin = lead == 0xF0 ? 0x90 : 0x80;
            secondMax = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            emit(s_replacement);
            ++i;
            continue;
        }
        // Counts the bytes accepted so far, the lead included. A byte that does not fit is left
        // unconsumed and looked at again as a lead: E2 82 41 gives one '?' for the first two
        // bytes, then 'A'.
        std::size_t taken = 1;
        for (; taken < length && i + taken < utf8.size(); ++taken) {
            const auto byte = static_cast<unsigned char>(utf8[i + taken]);
            const bool fits =
                taken == 1 ? byte >= secondMin && byte <= secondMax : isContinuation(byte);
            if (!fits)
                break;
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        emit(taken == length ? codePoint : s_replacement);
        i += taken;
    }
}

// Does not check its input: it relies on decodeUtf8 passing neither surrogates nor values past
// U+10FFFF.
void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves 0xF600, whose upper ten bits (0x3D) make D83D and lower ten (0x200) make
    // DE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// The lead byte holds the top bits and each further byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (isSurrogate(codePoint) || codePoint > 0x10FFFF)
        codePoint = s_replacement;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

// The question mark is tested by itself, because codePointToAnsiChar returns '?' both for it and
// for a character the code page lacks.
bool isAnsiCharacter(char32_t codePoint) {
    return codePoint == s_replacement || codePointToAnsiChar(codePoint) != char(s_replacement);
}

// The table holds nothing above U+FFFF, so one byte gives exactly one unit and the cast loses
// nothing.
std::u16string ansiToWide(std::string_view ansi) {
    std::u16string wide;
    wide.reserve(ansi.size());
    for (char c : ansi)
        wide.push_back(static_cast<char16_t>(ansiCharToCodePoint(c)));
    return wide;
}

// A surrogate pair is one code point and ends as a single '?', so the result can be shorter than
// the input.
std::string wideToAnsi(std::u16string_view wide) {
    std::string ansi;
    ansi.reserve(wide.size());
    decodeUtf16(wide, [&](char32_t codePoint) { ansi.push_back(codePointToAnsiChar(codePoint)); });
    return ansi;
}

// The reserved size is only a starting point, since bytes from 0x80 up grow to two or three bytes.
std::string ansiToUtf8(std::string_view ansi) {
    std::string utf8;
    utf8.reserve(ansi.size());
    for (char c : ansi)
        appendUtf8(utf8, ansiCharToCodePoint(c));
    return utf8;
}

std::string utf8ToAnsi(std::string_view utf8) {
    std::string ansi;
    ansi.reserve(utf8.size());
    decodeUtf8(utf8, [&](char32_t codePoint) { ansi.push_back(codePointToAnsiChar(codePoint)); });
    return ansi;
}

// The reserved size always suffices: even a four-byte sequence gives only two units.
std::u16string utf8ToWide(std::string_view utf8) {
    std::u16string wide;
    wide.reserve(utf8.size());
    decodeUtf8(utf8, [&](char32_t codePoint) { appendUtf16(wide, codePoint); });
    return wide;
}

std::string wideToUtf8(std::u16string_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    decodeUtf16(wide, [&](char32_t codePoint) { appendUtf8(utf8, codePoint); });
    return utf8;
}

} // namespace win32
