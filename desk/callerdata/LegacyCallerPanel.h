#pragma once

// The older panel of caller-field boxes (frameOldDataGrid): hidden beyond the
// window's right edge for the whole run, never shown, moved or read. Only its
// four header labels follow the grid's column headings.
//
// Thread: the GUI thread.

#include "desk/callerdata/CallerGridFields.h"

#include <QString>

class ScoraWindow;

namespace forms {
class Label;
}

// NameLabel, AddLabel, ComLabel or PhoneLabel.
forms::Label& LegacyFieldLabel(ScoraWindow& window, CallerField field);

// A field's heading: the grid's column caption and the panel's label alike,
// set as given.
void SetFieldHeading(ScoraWindow& window, CallerGridFields& fields, CallerField field,
                     const QString& caption);
