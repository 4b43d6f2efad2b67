/*
 * Maps a caller field and a line number to a cell of the grid, and a grid column back to a field
 * name. Access by line passes isShowLine first and then looks the column up through
 * CallerFieldKey, so no column position is stored here. Captions sit in row 0 and skip the line
 * test.
 */
#include "desk/callerdata/CallerGridFields.h"

#include "desk/state/SessionState.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/RuntimeError.h"

#include <array>

QString CallerFieldKey(CallerField field) {
    switch (field) {
    case CallerField::Name:
        return QStringLiteral("NameField");
    case CallerField::Location:
        return QStringLiteral("LocationField");
    case CallerField::Comments:
        return QStringLiteral("CommentsField");
    case CallerField::Phone:
        return QStringLiteral("PhoneNoField");
    }
    // Reached only by a value outside the four enumerators, such as a number cast to CallerField.
    return {};
}

CallerGridFields::CallerGridFields(forms::FlexGrid& grid, const SessionState& session)
    : m_grid(grid)
    , m_session(session) {}

bool CallerGridFields::isShowLine(std::int32_t line) const {
    return line >= 0 && line < m_session.LineCount && line + 1 < m_grid.rows();
}

QString CallerGridFields::field(CallerField which, std::int32_t line) const {
    if (!isShowLine(line))
        return {};
    return m_grid.textMatrix(line + 1, m_grid.colIndex(CallerFieldKey(which)));
}

// A cell emptied here reads back through field as one blank, so a reader must test for blanks and
// not just for empty text.
void CallerGridFields::setField(CallerField which, std::int32_t line, const QString& value) {
    if (!isShowLine(line))
        return;
    m_grid.setTextMatrix(line + 1, m_grid.colIndex(CallerFieldKey(which)),
                         value.isEmpty() ? QStringLiteral(" ") : value);
}

QString CallerGridFields::columnLabel(CallerField which) const {
    return m_grid.textMatrix(0, m_grid.colIndex(CallerFieldKey(which)));
}

void CallerGridFields::setColumnLabel(CallerField which, const QString& caption) {
    m_grid.setTextMatrix(0, m_grid.colIndex(CallerFieldKey(which)), caption);
}

void CallerGridFields::FocusOnCell(forms::Form& window, std::int32_t line, const QString& key,
                                   std::int32_t mode) {
    // A mode other than 0, 1 or 2 leaves this false, and the call does nothing.
    const bool roleAllows =
        mode == 0 || (mode == 1 && m_session.TalentMode) || (mode == 2 && !m_session.TalentMode);
    if (!roleAllows || !m_grid.isEnabled() || !window.isVisible())
        return;
    // The line is not tested with isShowLine here; a RuntimeError from a row or column the grid
    // refuses ends in the catch.
    try {
        m_grid.setRow(line + 1);
        m_grid.setCol(m_grid.colIndex(key));
        m_grid.setFocus();
    } catch (const forms::RuntimeError&) {
        // Deliberately silent: a focus that cannot be given is no fault of the caller's.
    }
}

QString CallerGridFields::GetFieldName(std::int32_t column) const {
    static const std::array<std::pair<CallerField, const char*>, 4> names{{
        {CallerField::Name, "Name"},
        {CallerField::Location, "Location"},
        {CallerField::Comments, "Comments"},
        {CallerField::Phone, "PhoneNo"},
    }};
    for (const auto& [which, name] : names) {
        if (m_grid.colIndex(CallerFieldKey(which)) == column)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("Unknown");
}
