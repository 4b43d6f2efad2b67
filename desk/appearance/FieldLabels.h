#pragma once

// The headings of the four caller fields, which the user may rename: kept in
// the settings store under "FieldNames" ("Name", "Location", "Comments",
// "Phone"), an empty or missing value standing for the field's default
// heading. They go on the caller grid's header and on the hidden legacy
// panel's labels; the fields' keys and names elsewhere never change.
//
// Thread: the GUI thread.

#include "desk/callerdata/CallerGridFields.h"

#include "platform/registry/Registry.h"

#include <QString>

#include <array>

namespace forms {
class Label;
}
class ScoraWindow;

inline constexpr int FieldLabelCount = 4;

// The key below the root: the settings key followed by "FieldNames".
QString FieldNamesKey();

// The stored value's name, e.g. "Location", and the field's default heading.
QString FieldNameValue(CallerField field);
QString DefaultFieldLabel(CallerField field);

// The fields in the order of the store and the dialog.
inline constexpr std::array<CallerField, FieldLabelCount> FieldLabelOrder = {
    CallerField::Name, CallerField::Location, CallerField::Comments, CallerField::Phone};

// Whether the heading is the field's default rather than a name the user gave
// it: empty, the build's own default, or the English one, which earlier desks
// wrote into the store for every label left alone. Such a heading is stored
// empty, so that each language build shows its own default.
bool StandsForDefaultFieldLabel(CallerField field, const QString& heading);
// The stored heading of the field, or its default in the build's language
// when what is stored stands for the default.
QString StoredFieldLabel(HKEY root, CallerField field);
// The heading on the legacy panel's label and on the grid's header.
void ShowFieldLabel(ScoraWindow& window, CallerGridFields& fields, CallerField field,
                    const QString& heading);

// Every heading from the store; once, at start-up.
void LoadFieldNames(ScoraWindow& window, CallerGridFields& fields, HKEY root);
