/*
 * Shows message boxes, modal forms, file, font and colour dialogs and popup menus with Qt's
 * widgets. The helpers at the top translate the requests' enumerations and filters into Qt's terms
 * and the pressed button back. commonDialog() picks one of three methods that share a pattern:
 * fill a Qt dialog from the CommonDialog, run it, and write the choice back only when the user
 * accepts. A cancelled dialog therefore returns false and leaves the CommonDialog as it was.
 */
#include "platform/forms/QtDialogPresenter.h"

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StdFont.h"
#include "platform/forms/WindowFrameHints.h"

#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

namespace {

// The switch has no default, so that a compiler can warn about an enumerator left out; a value
// outside the enumeration gets no icon. The next two functions are built the same way and fall
// back to Ok.
QMessageBox::Icon iconFor(MsgBoxIcon icon)
{
    switch (icon) {
    case MsgBoxIcon::None:
        return QMessageBox::NoIcon;
    case MsgBoxIcon::Critical:
        return QMessageBox::Critical;
    case MsgBoxIcon::Question:
        return QMessageBox::Question;
    case MsgBoxIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgBoxIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsFor(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::OkOnly:
        return QMessageBox::Ok;
    case MsgBoxButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBoxButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgBoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgBoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgBoxButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The default button, the first in the enumerator's name: AbortRetryIgnore gives Abort. It must be
// one of those that buttonsFor() returns for the same value, as the box can only make a button it
// holds the default.
QMessageBox::StandardButton firstButton(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::OkOnly:
    case MsgBoxButtons::OkCancel:
        return QMessageBox::Ok;
    case MsgBoxButtons::AbortRetryIgnore:
        return QMessageBox::Abort;
    case MsgBoxButtons::YesNoCancel:
    case MsgBoxButtons::YesNo:
        return QMessageBox::Yes;
    case MsgBoxButtons::RetryCancel:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

MsgBoxResult resultFor(int button, MsgBoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgBoxResult::Ok;
    case QMessageBox::Cancel:
        return MsgBoxResult::Cancel;
    case QMessageBox::Abort:
        return MsgBoxResult::Abort;
    case QMessageBox::Retry:
        return MsgBoxResult::Retry;
    case QMessageBox::Ignore:
        return MsgBoxResult::Ignore;
    case QMessageBox::Yes:
        return MsgBoxResult::Yes;
    case QMessageBox::No:
        return MsgBoxResult::No;
    default:
        // A result that is none of these buttons has no answer of its own, so it is derived from
        // the set that was offered.
        return closeAnswer(buttons);
    }
}

// "All Files (*.*)" with "*.*" -> "All Files (*)": Qt reads the patterns from
// the last parentheses and matches "*.*" only on names with a dot.
QString qtFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const QString& pattern : filter.patterns)
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    QString description = filter.description;
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    // The old parentheses are cut off because the patterns are appended in new ones: "Text
    // (*.txt)" becomes "Text" and then "Text (*.txt)" again. A description that begins with its
    // only parenthesis is kept whole, since cutting it would leave no label.
    if (open > 0 && description.endsWith(QLatin1Char(')')))
        description = description.left(open).trimmed();
    // Both arguments go into one arg() call, so a "%2" inside the description is not taken for a
    // place marker.
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

// The font dialog with the effects of CF_EFFECTS: strike out, underline and colour.
class FontEffectsDialog final : public QDialog {
public:
    FontEffectsDialog(const QFont& font, const QColor& color, bool effects, const QString& title)
        : m_color(color)
    {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        m_fonts = new QFontDialog(font, this);
        // A QFontDialog is a window of its own by default; as a plain widget it can sit in this
        // layout.
        m_fonts->setWindowFlags(Qt::Widget);
        // Its own buttons are left out because this dialog supplies OK and Cancel, and a native
        // dialog could not be embedded.
        m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        layout->addWidget(m_fonts);
        if (effects) {
            m_colorButton = new QPushButton(tr("Color..."), this);
            showColor();
            connect(m_colorButton, &QPushButton::clicked, this, [this] {
                const QColor chosen = QColorDialog::getColor(m_color, this);
                // Cancelling the colour dialog gives an invalid colour, and the earlier one stays.
                if (chosen.isValid()) {
                    m_color = chosen;
                    showColor();
                }
            });
            layout->addWidget(m_colorButton);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    // currentFont() is read rather than selectedFont(), which is set only when the font dialog
    // itself is accepted; here the outer dialog is.
    QFont chosenFont() const { return m_fonts->currentFont(); }
    QColor chosenColor() const { return m_color; }

private:
    // Needs the colour button, so it may be called only when the effects were asked for.
    void showColor()
    {
        QPixmap swatch(16, 16);
        swatch.fill(m_color);
        m_colorButton->setIcon(QIcon(swatch));
    }

    QFontDialog* m_fonts = nullptr;
    // Stays null without the effects.
    QPushButton* m_colorButton = nullptr;
    QColor m_color;
};

} // namespace

MsgBoxResult QtDialogPresenter::messageBox(const MsgBoxRequest& request)
{
    QMessageBox box(iconFor(request.icon), request.title, request.prompt, buttonsFor(request.buttons));
    // A prompt is never markup: texts from the server or another desk ("<b>...")
    // show as they were sent.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(firstButton(request.buttons));
    box.setWindowModality(Qt::ApplicationModal);
    // Set before exec(), since changing the flags of a window already shown hides it.
    if (request.modality == MsgBoxModality::System)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A message box is a fixed dialog: a close box, no minimise, no maximise.
    FrameDesign frame;
    frame.sizable = false;
    frame.minimizeButton = false;
    frame.maximizeButton = false;
    applyFrameDesign(box, frame);
    return resultFor(box.exec(), request.buttons);
}

void QtDialogPresenter::runModal(Form& form)
{
    form.showModalWindow();
    form.runModalLoop();
}

bool QtDialogPresenter::commonDialog(CommonDialog& dialog, CommonDialogAction action)
{
    switch (action) {
    case CommonDialogAction::Open:
    case CommonDialogAction::Save:
        return fileDialog(dialog, action);
    case CommonDialogAction::Font:
        return fontDialog(dialog);
    case CommonDialogAction::Color:
        return colorDialog(dialog);
    }
    // An action outside the enumeration shows nothing and is reported like a cancel.
    return false;
}

bool QtDialogPresenter::fileDialog(CommonDialog& dialog, CommonDialogAction action)
{
    const bool open = action == CommonDialogAction::Open;
    QString title = dialog.dialogTitle();
    if (title.isEmpty())
        title = open ? QStringLiteral("Open") : QStringLiteral("Save As");
    QFileDialog files(nullptr, title);
    files.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    const int flags = dialog.flags();
    // The flag counts only for opening; saving must accept a name that does not exist yet.
    files.setFileMode(open && (flags & cdl::OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the missing flag has to switch the
    // question off.
    if (!open && !(flags & cdl::OFN_OVERWRITEPROMPT))
        files.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList nameFilters;
    for (const FileFilter& filter : parseFilter(dialog.filter()))
        nameFilters.append(qtFilter(filter));
    if (!nameFilters.isEmpty()) {
        files.setNameFilters(nameFilters);
        const int index = dialog.filterIndex();
        // filterIndex counts from 1: 2 selects the second filter, while 0 or less selects the
        // first. Past the end, value() gives an empty string instead of reading outside the list.
        files.selectNameFilter(nameFilters.value(index >= 1 ? index - 1 : 0));
    }
    QString seed = dialog.fileName();
    // Backslashes become slashes so that Qt finds the folders in the path on systems where a
    // backslash is an ordinary character.
    seed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = dialog.initDir();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The initial folder wins over the one in the file name: with "/data" and "/old/a.txt" the
    // dialog opens in "/data" with "a.txt" filled in. Only without an initial folder does the file
    // name's own folder count.
    if (folder.isEmpty() && !seed.isEmpty())
        folder = QFileInfo(seed).absolutePath();
    if (!folder.isEmpty())
        files.setDirectory(folder);
    if (!seed.isEmpty())
        files.selectFile(QFileInfo(seed).fileName());
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    dialog.setFileName(QDir::toNativeSeparators(files.selectedFiles().constFirst()));
    // Turned back to counting from 1: the second filter gives 2, and one not found (-1) gives 0.
    if (!nameFilters.isEmpty())
        dialog.setFilterIndex(static_cast<int>(nameFilters.indexOf(files.selectedNameFilter())) + 1);
    return true;
}

bool QtDialogPresenter::fontDialog(CommonDialog& dialog)
{
    StdFont seed;
    seed.name = dialog.fontName();
    seed.size = dialog.fontSize();
    seed.bold = dialog.fontBold();
    seed.italic = dialog.fontItalic();
    seed.strikethrough = dialog.fontStrikethru();
    seed.underline = dialog.fontUnderline();
    // Without this flag there is no colour button, and strike out, underline and colour are not
    // written back, whatever the font dialog shows.
    const bool effects = (dialog.flags() & cdl::CF_EFFECTS) != 0;
    const QString title = dialog.dialogTitle().isEmpty() ? QStringLiteral("Font") : dialog.dialogTitle();
    FontEffectsDialog fonts(toQFont(seed), toQColor(dialog.color()), effects, title);
    if (fonts.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = fonts.chosenFont();
    // A face that stood in for the seed's name keeps that name.
    const bool sameFace = chosen.family().compare(substituteFamily(seed.name), Qt::CaseInsensitive) == 0;
    // If the seed's name is shown by a substitute face and the user leaves that face selected, the
    // seed's name is written back, not the substitute's. Choosing another face stores that face's
    // name, as does an empty seed.
    dialog.setFontName(sameFace && !seed.name.isEmpty() ? seed.name : chosen.family());
    dialog.setFontSize(static_cast<float>(chosen.pointSizeF()));
    // Weights from Bold up count as bold, so Black does and DemiBold does not.
    dialog.setFontBold(chosen.weight() >= QFont::Bold);
    dialog.setFontItalic(chosen.italic());
    if (effects) {
        dialog.setFontStrikethru(chosen.strikeOut());
        dialog.setFontUnderline(chosen.underline());
        dialog.setColor(fromQColor(fonts.chosenColor()));
    }
    return true;
}

bool QtDialogPresenter::colorDialog(CommonDialog& dialog)
{
    const QColor chosen = QColorDialog::getColor(toQColor(dialog.color()), nullptr,
                                                 dialog.dialogTitle());
    // An invalid colour is how getColor() reports a cancel.
    if (!chosen.isValid())
        return false;
    dialog.setColor(fromQColor(chosen));
    return true;
}

void QtDialogPresenter::popupMenu(Form&, Menu& menu)
{
    // The menu opens where the pointer is at the time of the call, in screen coordinates, so the
    // form is not needed.
    menu.popup(QCursor::pos());
}

} // namespace forms
