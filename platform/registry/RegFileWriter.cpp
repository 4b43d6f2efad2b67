/*
 * Turns a tree of keys into registry export text by appending to one growing string. After the
 * signature, a depth-first walk writes each key's header with its full path, its class, its values
 * and then its subkeys. A value becomes quoted text or a dword when its type and bytes fit that
 * form, and hex bytes otherwise. The string is the only state the helpers share, and the hex
 * wrapping reads its starting column back from it.
 */
#include "platform/registry/RegFileWriter.h"

#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Utf8Check.h"
#include "platform/win32/CodePage.h"

#include <cstdint>

namespace registry {
namespace {

// Hex lists are wrapped as the registry editor wraps them, near 80 columns.
constexpr std::size_t kWrapColumn = 76;

// Most names and texts are ASCII, which needs no conversion to UTF-8.
void appendQuoted(std::string& text, std::string_view ansi)
{
    const bool ascii = isAscii(ansi);
    const std::string converted = ascii ? std::string() : win32::ansiToUtf8(ansi);
    // The view refers to the caller's text or to converted, so converted must live until the last
    // append.
    const std::string_view utf8 = ascii ? ansi : std::string_view(converted);
    text += '"';
    std::size_t start = 0;
    // A backslash goes before each quote and backslash: C:\a becomes C:\\a.
    for (std::size_t at = utf8.find_first_of("\\\""); at != std::string_view::npos;
         at = utf8.find_first_of("\\\"", start)) {
        text.append(utf8, start, at - start);
        text += '\\';
        text += utf8[at];
        start = at + 1;
    }
    text.append(utf8, start);
    text += '"';
}

bool fitsQuotedText(std::string_view data)
{
    // The length of 3 is needed because the literal starts with a NUL. A REG_SZ stored with its
    // terminating NUL fails this test and comes out as hex(1):, which keeps the NUL.
    return data.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

void appendHexNumber(std::string& text, std::uint32_t number, int minimumDigits)
{
    char digits[8];
    int count = 0;
    // Digits are collected lowest first and appended in reverse; the do loop gives zero one digit.
    // With a minimum of 8, 0x1f becomes 0000001f.
    do {
        digits[count++] = "0123456789abcdef"[number & 0xF];
        number >>= 4;
    } while (number != 0);
    while (count < minimumDigits)
        digits[count++] = '0';
    while (count > 0)
        text += digits[--count];
}

void appendHexBytes(std::string& text, std::string_view bytes)
{
    // Without a line break rfind gives npos, and adding 1 wraps it to 0, so the whole text counts
    // as the line.
    std::size_t column = text.size() - (text.rfind('\n') + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        appendHexNumber(text, static_cast<std::uint8_t>(bytes[i]), 2);
        column += 2;
        if (i + 1 == bytes.size())
            break;
        text += ',';
        ++column;
        if (column >= kWrapColumn) {
            text += "\\\n  ";
            column = 2;
        }
    }
}

std::uint32_t littleEndianDword(std::string_view data)
{
    std::uint32_t number = 0;
    // Byte 3 is the highest, so 2c 01 00 00 gives 0x12c, or 300. The caller must have checked for
    // four bytes.
    for (int i = 3; i >= 0; --i)
        number = (number << 8) | static_cast<std::uint8_t>(data[static_cast<std::size_t>(i)]);
    return number;
}

void appendValueLine(std::string& text, const HiveValue& value)
{
    if (value.name.empty())
        text += '@';
    else
        appendQuoted(text, value.name);
    text += '=';
    if (value.type == REG_SZ && fitsQuotedText(value.data)) {
        appendQuoted(text, value.data);
        return;
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        text += "dword:";
        appendHexNumber(text, littleEndianDword(value.data), 8);
        return;
    }
    if (value.type == REG_BINARY) {
        text += "hex:";
    } else {
        text += "hex(";
        appendHexNumber(text, value.type, 1);
        text += "):";
    }
    appendHexBytes(text, value.data);
}

void appendKey(std::string& text, const std::string& keyName, const HiveKey& key)
{
    text += "\n[";
    text += win32::ansiToUtf8(keyName);
    text += "]\n";
    if (!key.keyClass.empty()) {
        text += ";Class=";
        appendQuoted(text, key.keyClass);
        text += '\n';
    }
    for (const HiveValue& value : key.values) {
        appendValueLine(text, value);
        text += '\n';
    }
    for (const HiveKey& subkey : key.subkeys)
        appendKey(text, keyName + '\\' + subkey.name, subkey);
}

} // namespace

std::string RegFileWriter::write(std::string_view keyName, const HiveKey& key)
{
    std::string text = kRegFileSignature;
    text += '\n';
    appendKey(text, std::string(keyName), key);
    text += '\n';
    return text;
}

} // namespace registry
