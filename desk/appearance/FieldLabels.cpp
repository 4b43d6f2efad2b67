/*
 * Decides which heading each caller field shows and puts it on both the grid column and the older
 * panel's label. A heading read from the store passes through StandsForDefaultFieldLabel, which
 * swaps an empty or designed text for the translated default; any other text is shown as stored.
 */
#include "desk/appearance/FieldLabels.h"

#include "desk/session/SettingsStore.h"
#include "desk/window/ScoraWindow.h"

#include <QCoreApplication>

namespace {

// The older panel of caller-field boxes (frameOldDataGrid) lies hidden beyond
// the window's right edge for the whole run; only its four header labels
// follow the headings.
forms::Label& legacyLabel(ScoraWindow& w, CallerField field) {
    switch (field) {
    case CallerField::Name:
        return w.NameLabel;
    case CallerField::Location:
        return w.AddLabel;
    case CallerField::Comments:
        return w.ComLabel;
    case CallerField::Phone:
        return w.PhoneLabel;
    }
    // A value outside the four cases falls back to the Name label, so a reference to a real
    // control is returned.
    return w.NameLabel;
}

} // namespace

QString FieldNamesKey() {
    return SettingsStore + QStringLiteral("FieldNames");
}

// These names are not translated, so a stored heading is found again whatever language the desk
// runs in.
QString FieldNameValue(CallerField field) {
    switch (field) {
    case CallerField::Name:
        return QStringLiteral("Name");
    case CallerField::Location:
        return QStringLiteral("Location");
    case CallerField::Comments:
        return QStringLiteral("Comments");
    case CallerField::Phone:
        return QStringLiteral("Phone");
    }
    return {};
}

namespace {

// The grid's headings as designed, in English; each build shows its own.
const char* designedFieldLabel(CallerField field) {
    // QT_TRANSLATE_NOOP only marks the text for the translation files and yields the English;
    // DefaultFieldLabel does the translating at run time.
    switch (field) {
    case CallerField::Name:
        return QT_TRANSLATE_NOOP("frmScora", "Name");
    case CallerField::Location:
        return QT_TRANSLATE_NOOP("frmScora", "Location/Address");
    case CallerField::Comments:
        return QT_TRANSLATE_NOOP("frmScora", "Comments");
    case CallerField::Phone:
        return QT_TRANSLATE_NOOP("frmScora", "Phone No.");
    }
    return "";
}

} // namespace

QString DefaultFieldLabel(CallerField field) {
    return QCoreApplication::translate("frmScora", designedFieldLabel(field));
}

bool StandsForDefaultFieldLabel(CallerField field, const QString& heading) {
    // The English text is tested as well as the translated one: a stored "Phone No." counts as the
    // default in a translated desk and is shown in its language.
    return heading.isEmpty() || heading == DefaultFieldLabel(field) ||
           heading == QLatin1String(designedFieldLabel(field));
}

QString StoredFieldLabel(HKEY root, CallerField field) {
    const QString stored = RegGetString(root, FieldNamesKey(), FieldNameValue(field), {});
    return StandsForDefaultFieldLabel(field, stored) ? DefaultFieldLabel(field) : stored;
}

// Nothing is written to the store here; the heading only goes on screen.
void ShowFieldLabel(ScoraWindow& window, CallerGridFields& fields, CallerField field,
                    const QString& heading) {
    legacyLabel(window, field).setCaption(heading);
    fields.setColumnLabel(field, heading);
}

void LoadFieldNames(ScoraWindow& window, CallerGridFields& fields, HKEY root) {
    for (const CallerField field : FieldLabelOrder)
        ShowFieldLabel(window, fields, field, StoredFieldLabel(root, field));
}
