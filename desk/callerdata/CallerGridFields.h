#pragma once

// The caller fields of each line as the caller grid shows them: the only way
// the rest of the desk reads and writes a line's cell (the main window's
// fldName, fldLocation, fldComments and fldPhoneNo), the header captions, and
// the grid's focus on a line's cell.
//
// Row line + 1 shows line `line`; columns are found by their keys at each
// use. A line outside the joined show (negative, or LineCount or more) reads
// as the empty text and takes no writes: a line number can come from another
// desk, and none may reach a row that is not there. A cell emptied here holds
// one blank, never the empty text.
//
// Lifetime: borrows the grid and the session from the main window.
// Thread: the GUI thread.

#include <QString>

#include <array>
#include <cstdint>

struct SessionState;

namespace forms {
class FlexGrid;
class Form;
} // namespace forms

// The value of each is its text type.
enum class CallerField { Name = 0, Location = 1, Comments = 2, Phone = 3 };

// The order in which a line's fields are gone through.
inline constexpr std::array<CallerField, 4> CallerFieldsInOrder{
    CallerField::Name, CallerField::Location, CallerField::Comments, CallerField::Phone};

// "NameField", "LocationField", "CommentsField", "PhoneNoField".
QString CallerFieldKey(CallerField field);

class CallerGridFields {
public:
    CallerGridFields(forms::FlexGrid& grid, const SessionState& session);

    QString field(CallerField which, std::int32_t line) const;
    void setField(CallerField which, std::int32_t line, const QString& value);

    QString fldName(std::int32_t line) const { return field(CallerField::Name, line); }
    QString fldLocation(std::int32_t line) const { return field(CallerField::Location, line); }
    QString fldComments(std::int32_t line) const { return field(CallerField::Comments, line); }
    QString fldPhoneNo(std::int32_t line) const { return field(CallerField::Phone, line); }
    void setFldName(std::int32_t line, const QString& v) { setField(CallerField::Name, line, v); }
    void setFldLocation(std::int32_t line, const QString& v) {
        setField(CallerField::Location, line, v);
    }
    void setFldComments(std::int32_t line, const QString& v) {
        setField(CallerField::Comments, line, v);
    }
    void setFldPhoneNo(std::int32_t line, const QString& v) {
        setField(CallerField::Phone, line, v);
    }

    // The header caption of the field's column, set as given (no blank rule).
    QString columnLabel(CallerField which) const;
    void setColumnLabel(CallerField which, const QString& caption);

    // Mode 0 acts in every role, 1 only in the talent role, 2 only outside it;
    // and only while the grid is enabled and the window visible. Any failure
    // on the way ends it silently.
    void FocusOnCell(forms::Form& window, std::int32_t line, const QString& key, std::int32_t mode);

    // "Name", "Location", "Comments", "PhoneNo", or "Unknown".
    QString GetFieldName(std::int32_t column) const;

private:
    bool isShowLine(std::int32_t line) const;

    forms::FlexGrid& m_grid;
    const SessionState& m_session;
};
