/*
 * Keeps the older panel's header labels equal to the grid's column headings. SetFieldHeading
 * writes one caption to both, so a heading set on the grid alone would leave its label behind.
 */
#include "desk/callerdata/LegacyCallerPanel.h"

#include "desk/window/ScoraWindow.h"

forms::Label& LegacyFieldLabel(ScoraWindow& window, CallerField field) {
    switch (field) {
    case CallerField::Name:
        return window.NameLabel;
    case CallerField::Location:
        return window.AddLabel;
    case CallerField::Comments:
        return window.ComLabel;
    case CallerField::Phone:
        return window.PhoneLabel;
    }
    // Only a value outside the four cases gets here; a reference has to name some label.
    return window.NameLabel;
}

void SetFieldHeading(ScoraWindow& window, CallerGridFields& fields, CallerField field,
                     const QString& caption) {
    fields.setColumnLabel(field, caption);
    LegacyFieldLabel(window, field).setCaption(caption);
}
