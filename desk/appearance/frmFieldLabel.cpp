/*
 * Lets the user edit the headings of the four caller fields. design() lays out one caption and one
 * box per field, and onLoad() fills the boxes from the stored settings. OK walks the same boxes in
 * the same order, stores each heading and passes it on for display, while Cancel only unloads.
 * Boxes and fields are paired purely by index, through boxes() and FieldLabelOrder.
 */
#include "desk/appearance/frmFieldLabel.h"

#include "desk/appearance/FieldLabels.h"
#include "desk/session/SettingsStore.h"
#include "desk/state/SessionState.h"

namespace {

constexpr double FieldRowSpacing = 480;
constexpr double FirstFieldRowTop = 240;

} // namespace

frmFieldLabel::frmFieldLabel(ScoraWindow& main, CallerGridFields& fields,
                             const SessionState& session)
    : forms::Form(QStringLiteral("frmFieldLabel"))
    , m_main(main)
    , m_fields(fields)
    , m_session(session) {}

frmFieldLabel::~frmFieldLabel() = default;

void frmFieldLabel::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setWidth(4200);
    setHeight(3885);
    const struct {
        forms::Label& label;
        QString caption;
        forms::TextBox& box;
    } rows[] = {
        {lblName, tr("Name"), txtName},
        {lblLocation, tr("Location/Address"), txtLocation},
        {lblComments, tr("Comments"), txtComments},
        {lblPhone, tr("Phone No."), txtPhone},
    };
    double top = FirstFieldRowTop;
    for (const auto& row : rows) {
        row.label.setCaption(row.caption);
        row.label.move(120, top + 45, 1575, 255);
        row.box.move(1800, top, 2160, 315);
        top += FieldRowSpacing;
    }
    cmdOK.setCaption(tr("OK"));
    cmdOK.setDefault(true);
    cmdOK.move(720, 2520, 1215, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.setCancel(true);
    cmdCancel.move(2280, 2520, 1215, 375);

    cmdOK.click = [this] {
        cmdOK_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
}

// The order has to match FieldLabelOrder, since loading and saving use one index for both;
// swapping two entries would store a heading under the wrong field. The header writes the size as
// 4, so FieldLabelCount must stay 4 for this definition to match.
std::array<forms::TextBox*, FieldLabelCount> frmFieldLabel::boxes() {
    return {&txtName, &txtLocation, &txtComments, &txtPhone};
}

void frmFieldLabel::onLoad() {
    for (std::size_t row = 0; row < FieldLabelOrder.size(); ++row)
        boxes()[row]->setText(StoredFieldLabel(m_session.SettingsRoot, FieldLabelOrder[row]));
}

void frmFieldLabel::cmdOK_Click() {
    for (std::size_t row = 0; row < FieldLabelOrder.size(); ++row) {
        const CallerField field = FieldLabelOrder[row];
        const QString heading = boxes()[row]->text();
        // A label left at its default is not frozen in this build's language.
        RegSaveString(m_session.SettingsRoot, FieldNamesKey(), FieldNameValue(field),
                      StandsForDefaultFieldLabel(field, heading) ? QString() : heading);
        // The display gets the text as typed, even where an empty string was stored for a default
        // heading.
        ShowFieldLabel(m_main, m_fields, field, heading);
    }
    unload();
}
