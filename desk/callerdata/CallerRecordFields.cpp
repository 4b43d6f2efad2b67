/*
 * Maps a CallerField to the member of a CallerRecord that holds it, by reference, so that callers
 * can compare and overwrite the value in place.
 */
#include "desk/callerdata/CallerRecordFields.h"

QString& CallerRecordField(CallerRecord& record, CallerField field) {
    switch (field) {
    case CallerField::Name:
        return record.Name;
    case CallerField::Location:
        return record.Location;
    case CallerField::Comments:
        return record.Comments;
    case CallerField::Phone:
        return record.Phone;
    }
    // Reached only by a value outside the four cases; a reference has to name some member.
    return record.Name;
}

const QString& CallerRecordField(const CallerRecord& record, CallerField field) {
    // The cast only selects the overload above, which writes nothing, and the result is const
    // again.
    return CallerRecordField(const_cast<CallerRecord&>(record), field);
}
