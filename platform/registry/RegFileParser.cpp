/*
 * Parses registry export text into sections, one per key line, in file order. Parser::run() takes
 * line after line from nextLine() and chooses by the first character: comment, key or value.
 * Values and class comments go to the section added last, so the order of lines matters. Errors
 * are thrown as ParseFailure from any depth, and parse() turns them into a RegFileError with the
 * number of the line read last. Names and texts are checked as UTF-8 by line and converted to
 * Windows-1252 when they are stored.
 */
#include "platform/registry/RegFileParser.h"

#include "platform/registry/KeyPath.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Utf8Check.h"
#include "platform/win32/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace registry {
namespace {

// Thrown inside the parser only; parse() turns it into its result.
struct ParseFailure {
    // Carries no line number; parse() adds the one the parser has reached.
    std::string message;
};

std::string_view trimLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::string_view trimRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text)
{
    return trimRight(trimLeft(text));
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 1 to 8 hexadecimal digits, the whole text.
std::uint32_t parseHexNumber(std::string_view digits, const char* what)
{
    // Eight digits fill exactly 32 bits, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 8)
        throw ParseFailure{std::string("expected 1 to 8 hexadecimal digits in ") + what};
    std::uint32_t number = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            throw ParseFailure{std::string("expected 1 to 8 hexadecimal digits in ") + what};
        // For "1f" the number goes from 1 to 1 * 16 + 15 = 31.
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

// "bb,bb,bb": each byte one or two hexadecimal digits; spaces around them allowed.
std::string parseHexBytes(std::string_view list)
{
    std::string bytes;
    list = trim(list);
    if (list.empty())
        return bytes;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        const std::string_view item =
            trim(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        // "0a, f" gives the bytes 0A and 0F. An empty item is refused, so a trailing comma is an
        // error, although a wholly empty list gives no bytes.
        if (item.empty() || item.size() > 2 || hexDigit(item[0]) < 0 ||
            (item.size() == 2 && hexDigit(item[1]) < 0))
            throw ParseFailure{"expected a list of hexadecimal bytes such as 0a,ff"};
        const int value =
            item.size() == 1 ? hexDigit(item[0]) : hexDigit(item[0]) * 16 + hexDigit(item[1]);
        bytes += static_cast<char>(value);
        if (comma == std::string_view::npos)
            return bytes;
        start = comma + 1;
    }
}

// A quoted text at the start of `text`, with the escapes \\ and \". Returns the
// text's UTF-8 bytes and removes it, quotes included, from `text`.
std::string takeQuoted(std::string_view& text)
{
    // The opening quote is not checked here; the callers pass text that starts with one.
    std::string result;
    std::size_t start = 1; // past the opening quote
    while (true) {
        const std::size_t stop = text.find_first_of("\\\"", start);
        if (stop == std::string_view::npos)
            throw ParseFailure{"the quoted text has no closing quote"};
        result.append(text, start, stop - start);
        if (text[stop] == '"') {
            text.remove_prefix(stop + 1);
            return result;
        }
        // The size test comes first because the backslash may be the last character.
        if (stop + 1 >= text.size() || (text[stop + 1] != '\\' && text[stop + 1] != '"'))
            throw ParseFailure{"a backslash in quotes must be followed by \\ or \""};
        result += text[stop + 1];
        // Stepping over both characters keeps an escaped quote from ending the text: "a\"b"=1
        // yields a"b and leaves =1.
        start = stop + 2;
    }
}

// Most names and texts are ASCII, which needs no conversion.
std::string toAnsi(std::string utf8)
{
    if (isAscii(utf8))
        return utf8;
    return win32::utf8ToAnsi(utf8);
}

// One pass over one text. The position moves in nextLine() only, which continuedHexList() calls
// too, so run() resumes after the last line of a continued value. The text is viewed, not copied,
// and must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
        // A UTF-8 byte order mark would otherwise become part of the first line, and the signature
        // would not match.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_text.remove_prefix(3);
    }

    RegFile run();
    int line() const { return m_line; }

private:
    bool nextLine(std::string_view& line);
    void parseKeyLine(std::string_view line, RegFile& file);
    void parseClassLine(std::string_view line, RegFileSection& section);
    HiveValue parseValueLine(std::string_view line);
    std::string_view continuedHexList(std::string_view first, std::string& joined);

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_line = 0;
};

bool Parser::nextLine(std::string_view& line)
{
    if (m_position >= m_text.size())
        return false;
    // A last line without a line break ends at the text's size, and m_position then passes it. A
    // text that does end with a break yields no extra empty line.
    std::size_t end = m_text.find('\n', m_position);
    if (end == std::string_view::npos)
        end = m_text.size();
    line = m_text.substr(m_position, end - m_position);
    m_position = end + 1;
    // Counted before the UTF-8 check, so that a failure there names the offending line.
    ++m_line;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!isValidUtf8(line))
        throw ParseFailure{"the line is not UTF-8 text"};
    return true;
}

RegFile Parser::run()
{
    RegFile file;
    // A text with no lines or only blank ones never reaches the signature test and parses as a
    // file without keys. The first line that is not blank must be the signature; even a comment
    // may not come before it.
    bool signatureSeen = false;
    std::string_view rawLine;
    while (nextLine(rawLine)) {
        const std::string_view line = trim(rawLine);
        if (line.empty())
            continue;
        if (!signatureSeen) {
            if (line != kRegFileSignature)
                throw ParseFailure{std::string("the file does not begin with \"") +
                                   kRegFileSignature + "\""};
            signatureSeen = true;
            continue;
        }
        // Comments above the first key have no section to belong to and are skipped unread.
        if (line.front() == ';') {
            if (!file.sections.empty())
                parseClassLine(line, file.sections.back());
            continue;
        }
        if (line.front() == '[') {
            parseKeyLine(line, file);
            continue;
        }
        if (line.front() == '"' || line.front() == '@') {
            if (file.sections.empty())
                throw ParseFailure{"a value before the first key"};
            file.sections.back().values.push_back(parseValueLine(line));
            continue;
        }
        throw ParseFailure{"the line is neither a key, a value nor a comment"};
    }
    return file;
}

void Parser::parseKeyLine(std::string_view line, RegFile& file)
{
    // This also refuses a lone "[", so the line has at least two characters below and size() - 2
    // cannot wrap.
    if (line.back() != ']')
        throw ParseFailure{"a key's line must end with ']'"};
    const std::string_view name = line.substr(1, line.size() - 2);
    if (!name.empty() && name.front() == '-')
        throw ParseFailure{"deleting keys is not supported in this file"};
    if (name.empty())
        throw ParseFailure{"the key has no name"};
    // splitKeyPath() would skip empty parts without a word, so they have to be caught here.
    if (name.front() == '\\' || name.back() == '\\' || name.find("\\\\") != std::string_view::npos)
        throw ParseFailure{"the key's name has an empty part"};
    // The first part is the root; every other part is one level below it.
    if (static_cast<std::size_t>(std::count(name.begin(), name.end(), '\\')) > kMaxKeyDepth)
        throw ParseFailure{"the key lies more than " + std::to_string(kMaxKeyDepth) +
                           " levels below its root"};
    RegFileSection section;
    section.keyName = toAnsi(std::string(name));
    // Kept because parseHive() may still refuse the key after parsing, and reports this line.
    section.line = m_line;
    file.sections.push_back(std::move(section));
}

// Only the first comment of a key, before its values, can carry the key's class.
void Parser::parseClassLine(std::string_view line, RegFileSection& section)
{
    constexpr std::string_view prefix = ";Class=\"";
    // A plain comment between the key's line and the class does not get in the way. A second class
    // line, or one after a value, is passed over without a check of its syntax.
    if (section.keyClass || !section.values.empty() || line.substr(0, prefix.size()) != prefix)
        return;
    // One less than the prefix's length leaves the opening quote in place for takeQuoted().
    std::string_view rest = line.substr(prefix.size() - 1);
    const std::string keyClass = takeQuoted(rest);
    if (!trim(rest).empty())
        throw ParseFailure{"unexpected text after the key's class"};
    section.keyClass = toAnsi(keyClass);
}

// Reads the name, then the '=', then tries the data forms in turn. For @ the name stays empty,
// which is how the default value is stored. If nothing follows the '=', no form matches and the
// last throw reports it.
HiveValue Parser::parseValueLine(std::string_view line)
{
    HiveValue value;
    std::string_view rest = line;
    if (rest.front() == '@') {
        rest.remove_prefix(1);
    } else {
        value.name = toAnsi(takeQuoted(rest));
        // A quoted empty name would otherwise be taken for the default value.
        if (value.name.empty())
            throw ParseFailure{"an empty value name; the default value is written @"};
    }
    rest = trimLeft(rest);
    if (rest.empty() || rest.front() != '=')
        throw ParseFailure{"expected '=' after the value's name"};
    rest = trimLeft(rest.substr(1));

    if (!rest.empty() && rest.front() == '"') {
        value.type = REG_SZ;
        value.data = toAnsi(takeQuoted(rest));
        if (!trim(rest).empty())
            throw ParseFailure{"unexpected text after the value"};
        return value;
    }
    if (startsWithNoCase(rest, "dword:")) {
        const std::uint32_t number = parseHexNumber(trim(rest.substr(6)), "a dword");
        value.type = REG_DWORD;
        // The lowest byte goes first: dword:0000000a becomes 0A 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            value.data += static_cast<char>((number >> shift) & 0xFF);
        return value;
    }
    if (startsWithNoCase(rest, "hex:")) {
        // The view returned by continuedHexList() may point into joined, which must therefore live
        // until parseHexBytes() is done.
        std::string joined;
        value.type = REG_BINARY;
        value.data = parseHexBytes(continuedHexList(rest.substr(4), joined));
        return value;
    }
    if (startsWithNoCase(rest, "hex(")) {
        // In "hex(7):61,00" close is 5, so the type is the one character at 4 and the bytes start
        // at 7. The match cannot lie before 4, as the prefix fills those places; "hex():" fails
        // for its empty type.
        const std::size_t close = rest.find("):");
        if (close == std::string_view::npos)
            throw ParseFailure{"expected hex(type): before the bytes"};
        value.type = parseHexNumber(rest.substr(4, close - 4), "the value's type");
        std::string joined;
        value.data = parseHexBytes(continuedHexList(rest.substr(close + 2), joined));
        return value;
    }
    if (!rest.empty() && rest.front() == '-')
        throw ParseFailure{"deleting values is not supported in this file"};
    throw ParseFailure{"expected \"text\", dword: or hex: after '='"};
}

// A hex list whose lines end with a backslash goes on in the next line.
std::string_view Parser::continuedHexList(std::string_view first, std::string& joined)
{
    std::string_view part = trimRight(first);
    // A list on a single line is returned as a view of that line, and joined stays unused.
    if (part.empty() || part.back() != '\\')
        return part;
    // The backslash is dropped and the comma before it kept, so "61,00,\" followed by an indented
    // "62,00" joins to "61,00,62,00".
    joined.assign(part.substr(0, part.size() - 1));
    std::string_view next;
    while (true) {
        if (!nextLine(next))
            throw ParseFailure{"the file ends inside a value"};
        part = trim(next);
        // Lines read here skip the tests in run(): a comment would be taken as bytes and refused
        // by parseHexBytes(), and a blank line ends the list.
        if (part.empty() || part.back() != '\\') {
            joined += part;
            return joined;
        }
        joined += part.substr(0, part.size() - 1);
    }
}

} // namespace

std::variant<RegFile, RegFileError> RegFileParser::parse(std::string_view utf8Text)
{
    // Declared outside the try block so that the handler can still ask for the line. Sections read
    // before a failure are discarded, and exceptions of other types pass through to the caller.
    Parser parser(utf8Text);
    try {
        return parser.run();
    } catch (const ParseFailure& failure) {
        return RegFileError{parser.line(), failure.message};
    }
}

} // namespace registry
