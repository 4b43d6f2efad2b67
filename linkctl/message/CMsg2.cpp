/*
 * Holds a message as a growable table of tagged values and turns it into bytes and back. Getters
 * and setters both go through FindField, whose remembered position m_cursor makes even a read
 * change the object. Encoding takes two passes: encodedSize adds up the bytes, then encodeTo
 * writes them to the caller's buffer without checking its size. Parsing runs a bounds-checked
 * ByteReader over the input, fills the table in wire order and empties it again when a field
 * fails. encodedSize, encodeTo and parseAt each switch over the field types and must agree on
 * every layout.
 */
#include "linkctl/message/CMsg2.h"

#include "linkctl/message/BigEndian.h"

#include <cstring>
#include <utility>

namespace linkctl {

namespace {

constexpr std::uint32_t HeaderSize = 6;      // id and field count
constexpr std::uint32_t FieldHeaderSize = 5; // tag and type byte
// The smallest field on the wire (a Byte): a count that cannot fit the data
// fails before any table is allocated for it.
constexpr std::uint32_t MinFieldSize = 6;
// Nested messages are parsed recursively; a peer must not be able to exhaust
// the stack. The protocol itself sends no nested messages at all.
constexpr int MaxNestingDepth = 32;

// Bounds-checked cursor over received bytes.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::uint32_t length)
        : m_data(data)
        , m_length(length) {}

    // Compares with the bytes left instead of adding n to the position, so a large n cannot wrap.
    // This relies on m_pos staying at or below m_length.
    bool has(std::uint32_t n) const { return n <= m_length - m_pos; }
    std::uint32_t position() const { return m_pos; }
    std::uint32_t remaining() const { return m_length - m_pos; }
    const std::uint8_t* here() const { return m_data + m_pos; }
    // Does no check of its own: callers test has(n) first, or the invariant behind has and
    // remaining breaks.
    void skip(std::uint32_t n) { m_pos += n; }

    bool read8(std::uint8_t& out) {
        if (!has(1))
            return false;
        out = m_data[m_pos++];
        return true;
    }
    bool read16(std::uint16_t& out) {
        if (!has(2))
            return false;
        out = readBigEndian16(here());
        m_pos += 2;
        return true;
    }
    bool read32(std::uint32_t& out) {
        if (!has(4))
            return false;
        out = readBigEndian32(here());
        m_pos += 4;
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::uint32_t m_length;
    std::uint32_t m_pos = 0;
};

// A byte array of length bytes plus one NUL that is not part of the value.
std::unique_ptr<std::uint8_t[]> copyBytes(const std::uint8_t* source, std::uint32_t length) {
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(length + 1);
    std::memcpy(bytes.get(), source, length);
    bytes[length] = 0;
    return bytes;
}

} // namespace

CMsg2::CMsg2(std::uint32_t capacity, std::uint32_t growStep)
    : m_fields(capacity > 0 ? std::make_unique<CMsg2Field[]>(capacity) : nullptr)
    , m_capacity(capacity)
    , m_growStep(growStep) {}

CMsg2::~CMsg2() {
    Clear();
}

std::unique_ptr<CMsg2> CMsg2::FromBytes(const std::uint8_t* data, std::uint32_t length,
                                        std::uint32_t growStep) {
    // Capacity 0 leaves the table to Parse, which allocates exactly as many entries as the data
    // announces. The grow step matters only for fields appended later.
    auto message = std::make_unique<CMsg2>(0, growStep);
    message->Parse(data, length);
    return message;
}

// Searches in a ring from m_cursor and leaves the cursor on the hit. With three entries and the
// cursor at 2, a tag held by entry 0 is found after comparing entries 2 and 0. A miss goes once
// round and ends where it began. If a tag occurs twice, the cursor decides which entry is
// returned.
CMsg2Field* CMsg2::FindField(std::uint32_t tag) {
    if (!m_fields || m_count == 0)
        return nullptr;
    if (m_count == 1) {
        m_cursor = 0;
        return m_fields[0].tag == tag ? &m_fields[0] : nullptr;
    }
    // The cursor can lie past the end: it starts at 65535, and Clear keeps it while the next
    // content may have fewer entries.
    if (m_cursor >= m_count)
        m_cursor = 0;
    const std::uint32_t start = m_cursor;
    do {
        if (m_fields[m_cursor].tag == tag)
            return &m_fields[m_cursor];
        m_cursor = (m_cursor + 1) % m_count;
    } while (m_cursor != start);
    return nullptr;
}

std::int32_t CMsg2::GetInt(std::uint32_t tag) {
    const CMsg2Field* field = FindField(tag);
    if (!field)
        return 0;
    switch (field->type) {
    case CMsg2FieldType::Int32:
    case CMsg2FieldType::Byte:
    case CMsg2FieldType::Int16:
        return field->intValue();
    default:
        return 0;
    }
}

const char* CMsg2::GetString(std::uint32_t tag) {
    const CMsg2Field* field = FindField(tag);
    if (!field || field->type != CMsg2FieldType::String)
        return nullptr;
    // Points into the entry's own array, so replacing the entry or clearing the message ends its
    // validity.
    return reinterpret_cast<const char*>(field->bytes());
}

CMsg2Field* CMsg2::findOrAppend(std::uint32_t tag) {
    if (CMsg2Field* field = FindField(tag))
        return field;
    return AppendField(tag);
}

bool CMsg2::SetInt(std::uint32_t tag, std::int32_t value) {
    CMsg2Field* field = findOrAppend(tag);
    if (!field)
        return false;
    field->Clear();
    field->type = CMsg2FieldType::Int32;
    field->value = value;
    return true;
}

bool CMsg2::SetString(std::uint32_t tag, const char* text) {
    // The terminator is counted in the 16-bit length; a longer text would be
    // cut to a wrapped length without its terminator, so it is refused.
    const std::size_t length = text ? std::strlen(text) + 1 : 0;
    // Tested before findOrAppend so that a refused text leaves no new empty entry behind. The
    // limit includes the NUL: 65534 characters give 65535 and pass, 65535 characters give 65536
    // and fail.
    if (length > 0xFFFF)
        return false;
    CMsg2Field* field = findOrAppend(tag);
    if (!field)
        return false;
    field->Clear();
    field->type = CMsg2FieldType::String;
    if (length == 0)
        return true;
    field->length = static_cast<std::uint16_t>(length);
    field->value =
        copyBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(length));
    return true;
}

CMsg2Field* CMsg2::AppendField(std::uint32_t tag) {
    if (m_count == 0xFFFF) // the count is a 16-bit number on the wire and here
        return nullptr;
    if (m_count >= m_capacity) {
        if (m_growStep == 0)
            return nullptr;
        // Growth is linear: a full table of 16 with step 16 becomes 32. The entries move to a new
        // array, so pointers to fields obtained earlier from FindField, AppendField or GetField
        // dangle afterwards.
        const std::uint32_t capacity = m_capacity + m_growStep;
        auto fields = std::make_unique<CMsg2Field[]>(capacity);
        for (std::uint32_t i = 0; i < m_count; ++i)
            fields[i] = std::move(m_fields[i]);
        m_fields = std::move(fields);
        m_capacity = capacity;
    }
    CMsg2Field& field = m_fields[m_count++];
    field.tag = tag;
    return &field;
}

void CMsg2::Clear() {
    // Only entries below m_count are visited; those above it are still empty. AppendField depends
    // on this, as it sets nothing but the tag of the entry it hands out.
    for (std::uint32_t i = 0; i < m_count; ++i) {
        m_fields[i].Clear();
        m_fields[i].tag = 0;
    }
    m_count = 0;
}

const CMsg2Field* CMsg2::GetField(std::uint16_t index) const {
    return index < m_count ? &m_fields[index] : nullptr;
}

// The exact size in bytes, or anything above MaxEncodedSize when it is larger.
std::uint32_t CMsg2::encodedSize() const {
    // An Int32 and the text "ann" give 6 + 9 + 11 = 26 bytes: the text takes 5 for tag and type, 2
    // for its length and 4 for its characters with the NUL. The loop stops once the limit is
    // passed, which also keeps the sum far from wrapping.
    std::uint32_t size = HeaderSize;
    for (std::uint32_t i = 0; i < m_count && size <= MaxEncodedSize; ++i) {
        const CMsg2Field& field = m_fields[i];
        switch (field.type) {
        case CMsg2FieldType::Empty:
            break;
        case CMsg2FieldType::Int32:
            size += FieldHeaderSize + 4;
            break;
        case CMsg2FieldType::Byte:
            size += FieldHeaderSize + 1;
            break;
        case CMsg2FieldType::Int16:
            size += FieldHeaderSize + 2;
            break;
        case CMsg2FieldType::String:
        case CMsg2FieldType::Bytes:
            size += FieldHeaderSize + 2 + field.length;
            break;
        case CMsg2FieldType::UInt16Array:
            size += FieldHeaderSize + 2 + 2u * field.length;
            break;
        case CMsg2FieldType::UInt32Array:
            size += FieldHeaderSize + 2 + 4u * field.length;
            break;
        case CMsg2FieldType::Message:
            size += FieldHeaderSize + 2;
            if (const CMsg2* nested = field.message())
                size += nested->encodedSize();
            break;
        default:
            // An unknown type counts as tag, type and a bare length word, which is also what
            // encodeTo writes and parseAt reads for it.
            size += FieldHeaderSize + 2;
            break;
        }
    }
    return size;
}

std::uint16_t CMsg2::GetEncodedSize() const {
    const std::uint32_t size = encodedSize();
    return size > MaxEncodedSize ? 0 : static_cast<std::uint16_t>(size);
}

std::uint16_t CMsg2::Encode(std::uint8_t* buffer) const {
    const std::uint16_t size = GetEncodedSize();
    if (size == 0)
        return 0;
    encodeTo(buffer);
    return size;
}

// Writes the encoding (whose size the caller checked) and returns its end.
// Empty entries are skipped and not counted, so the count always matches the
// fields that follow it.
std::uint8_t* CMsg2::encodeTo(std::uint8_t* out) const {
    out = writeBigEndian32(out, static_cast<std::uint32_t>(m_id));
    // The count's place is kept free and filled in at the end, when the number of non-empty
    // entries is known: three entries with one empty give a count of 2.
    std::uint8_t* countAt = out;
    out += 2;
    std::uint16_t written = 0;
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const CMsg2Field& field = m_fields[i];
        if (field.type == CMsg2FieldType::Empty)
            continue;
        ++written;
        out = writeBigEndian32(out, field.tag);
        *out++ = static_cast<std::uint8_t>(field.type);
        switch (field.type) {
        case CMsg2FieldType::Int32:
            out = writeBigEndian32(out, static_cast<std::uint32_t>(field.intValue()));
            break;
        case CMsg2FieldType::Int16:
            out = writeBigEndian16(out, static_cast<std::uint16_t>(field.intValue()));
            break;
        case CMsg2FieldType::Byte:
            *out++ = static_cast<std::uint8_t>(field.intValue());
            break;
        case CMsg2FieldType::Message:
            if (const CMsg2* nested = field.message()) {
                // The cast loses nothing, because the nested size is part of the outer total
                // already checked against 65535.
                out = writeBigEndian16(out, static_cast<std::uint16_t>(nested->encodedSize()));
                out = nested->encodeTo(out);
            } else {
                out = writeBigEndian16(out, 0);
            }
            break;
        case CMsg2FieldType::String:
        case CMsg2FieldType::Bytes:
            out = writeBigEndian16(out, field.length);
            if (field.length > 0 && field.bytes()) {
                std::memcpy(out, field.bytes(), field.length);
            } else if (field.length > 0) {
                // A length without an array is filled with zeros, so the bytes that follow still
                // match the length word. The two array types below do the same per element.
                std::memset(out, 0, field.length);
            }
            out += field.length;
            break;
        case CMsg2FieldType::UInt16Array: {
            out = writeBigEndian16(out, field.length);
            const std::uint16_t* elements = field.uint16s();
            for (std::uint32_t k = 0; k < field.length; ++k)
                out = writeBigEndian16(out, elements ? elements[k] : 0);
            break;
        }
        case CMsg2FieldType::UInt32Array: {
            out = writeBigEndian16(out, field.length);
            const std::uint32_t* elements = field.uint32s();
            for (std::uint32_t k = 0; k < field.length; ++k)
                out = writeBigEndian32(out, elements ? elements[k] : 0);
            break;
        }
        default:
            out = writeBigEndian16(out, field.length);
            break;
        }
    }
    writeBigEndian16(countAt, written);
    return out;
}

std::uint32_t CMsg2::Parse(const std::uint8_t* data, std::uint32_t length) {
    return parseAt(data, length, 0);
}

std::uint32_t CMsg2::parseAt(const std::uint8_t* data, std::uint32_t length, int depth) {
    Clear();
    if (!data)
        return 0;
    ByteReader in(data, length);

    std::uint32_t id = 0;
    std::uint16_t count = 0;
    if (!in.read32(id))
        return 0;
    // The id is stored before the count is checked and Clear does not reset it, so a parse that
    // fails later leaves the new id on an empty message.
    m_id = static_cast<std::int32_t>(id);
    if (!in.read16(count))
        return 0;
    // With 12 bytes left at most two fields fit, so a count of 3 is refused here. Dividing avoids
    // a product that could overflow.
    if (in.remaining() / MinFieldSize < count)
        return 0;

    // A table that is already large enough is reused. Replacing a smaller one loses nothing, since
    // Clear has emptied it.
    if (m_capacity < count) {
        m_fields = std::make_unique<CMsg2Field[]>(count);
        m_capacity = count;
    }
    // Set before the fields are read, so that the Clear in fail also frees those filled so far.
    m_count = count;

    const auto fail = [this] {
        Clear();
        return 0u;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        CMsg2Field& field = m_fields[i];
        std::uint8_t typeByte = 0;
        if (!in.read32(field.tag) || !in.read8(typeByte))
            return fail();
        field.type = static_cast<CMsg2FieldType>(typeByte);

        switch (field.type) {
        case CMsg2FieldType::Int32: {
            std::uint32_t v = 0;
            if (!in.read32(v))
                return fail();
            field.value = static_cast<std::int32_t>(v);
            break;
        }
        case CMsg2FieldType::Int16: {
            std::uint16_t v = 0;
            if (!in.read16(v))
                return fail();
            // Int16 is taken as unsigned: the bytes FF FF read as 65535, not -1.
            field.value = static_cast<std::int32_t>(v);
            break;
        }
        case CMsg2FieldType::Byte: {
            std::uint8_t v = 0;
            if (!in.read8(v))
                return fail();
            // Byte is taken as signed, unlike Int16: FF reads as -1 and 80 as -128.
            field.value = static_cast<std::int32_t>(static_cast<std::int8_t>(v));
            break;
        }
        case CMsg2FieldType::Message: {
            std::uint16_t nestedLength = 0;
            if (!in.read16(nestedLength) || !in.has(nestedLength))
                return fail();
            // A nested message that does not parse stays empty; reading
            // goes on after its bytes either way.
            auto nested = std::make_unique<CMsg2>(0, DefaultGrowStep);
            // The outermost message has depth 0, so nesting is followed down to depth 32. Anything
            // deeper becomes an empty message and its bytes are skipped.
            if (depth < MaxNestingDepth)
                nested->parseAt(in.here(), nestedLength, depth + 1);
            field.value = std::move(nested);
            in.skip(nestedLength);
            break;
        }
        default: {
            if (!in.read16(field.length))
                return fail();
            // Length 0 leaves the entry typed but without an array, which is why GetString gives
            // null for it.
            if (field.length == 0)
                break;
            if (field.type == CMsg2FieldType::String || field.type == CMsg2FieldType::Bytes) {
                if (!in.has(field.length))
                    return fail();
                field.value = copyBytes(in.here(), field.length);
                in.skip(field.length);
            } else if (field.type == CMsg2FieldType::UInt16Array) {
                // Checks the whole array before allocating it: three elements need 6 bytes. The
                // reads in the loop therefore cannot fail and their results are ignored.
                if (!in.has(2u * field.length))
                    return fail();
                auto elements = std::make_unique_for_overwrite<std::uint16_t[]>(field.length);
                for (std::uint32_t k = 0; k < field.length; ++k)
                    in.read16(elements[k]);
                field.value = std::move(elements);
            } else if (field.type == CMsg2FieldType::UInt32Array) {
                if (!in.has(4u * field.length))
                    return fail();
                auto elements = std::make_unique_for_overwrite<std::uint32_t[]>(field.length);
                for (std::uint32_t k = 0; k < field.length; ++k)
                    in.read32(elements[k]);
                field.value = std::move(elements);
            }
            // For a type not handled above, just the length word has been consumed; reading goes
            // on directly after it.
            break;
        }
        }
        // Tested after each field, because the input may be longer than 65535 bytes although a
        // message may not.
        if (in.position() > MaxEncodedSize)
            return fail();
    }
    // Where the message ended, which can be before the end of the data. A message without fields
    // gives 6, so 0 stays free to mean failure.
    return in.position();
}

} // namespace linkctl
