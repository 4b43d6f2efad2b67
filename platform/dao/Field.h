#pragma once

// A field of a table: its name, its type (text is the only type the desk
// uses) and, for text, its size in characters. A text field created without
// a size is as wide as the engine allows, 255 characters. A value longer than
// the size is refused (3163) when it is assigned.

#include <QString>

#include <vector>

namespace dao {

enum class FieldType { Text = 10 };
inline constexpr FieldType dbText = FieldType::Text;

inline constexpr int MaxTextSize = 255;

class Field {
public:
    // A size of 0 takes the largest text size.
    Field(QString name, FieldType type, int size = 0);

    const QString& name() const { return m_name; }
    FieldType type() const { return m_type; }
    int size() const { return m_size; }
    // 1 to 255; 3001 otherwise.
    void setSize(int size);

    // The column's declaration in SQL, with the size as a check.
    QString declaration() const;
    // A field read back from a column's declared type; a type this layer did
    // not write gives a field without a size check (size 0).
    static Field fromDeclaration(const QString& name, const QString& declaredType);

    // Raises 3163 when text is longer than the field.
    void checkFits(const QString& text) const;

private:
    QString m_name;
    FieldType m_type;
    int m_size;
};

// A collection of fields in their order; names compare without regard to case.
class Fields {
public:
    // 3191 when a field of that name is already there.
    void append(const Field& field);
    int count() const { return static_cast<int>(m_fields.size()); }
    const Field& operator[](int index) const;
    // The index of the named field, -1 when there is none.
    int indexOf(const QString& name) const;
    std::vector<Field>::const_iterator begin() const { return m_fields.begin(); }
    std::vector<Field>::const_iterator end() const { return m_fields.end(); }

private:
    std::vector<Field> m_fields;
};

} // namespace dao
