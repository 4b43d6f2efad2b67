/*
 * Holds the settings and results of a common dialog in one Values struct, which the accessors read
 * and write after calling touch(). The four show methods meet in show(), which hands the object to
 * the dialog presenter and turns a cancel into an error if the caller asked for that. Filter text
 * is stored as given; parseFilter() is a separate function that splits it into entries.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/forms/DialogPresenter.h"
#include "platform/forms/RuntimeError.h"

#include <QFileInfo>

namespace forms {

std::vector<FileFilter> parseFilter(const QString& filter)
{
    // The parts are taken in pairs, and a last part without a partner is dropped.
    // "Text|*.txt;*.log|" splits into three parts: i = 0 gives one filter with two patterns, and i
    // = 2 ends the loop because 3 < 3 is false.
    std::vector<FileFilter> filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Only a wholly empty pair is skipped; one with a description but no pattern still becomes
        // a filter and so keeps its place in the count.
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            continue;
        FileFilter entry;
        entry.description = parts.at(i);
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            entry.patterns.append(pattern.trimmed());
        filters.push_back(entry);
    }
    return filters;
}

CommonDialog::CommonDialog(Form& form, QString name)
    : FormObject(form, std::move(name))
{
}

CommonDialog::~CommonDialog() = default;

QString CommonDialog::fileName() const
{
    touch();
    return m_values.fileName;
}

void CommonDialog::setFileName(const QString& fileName)
{
    touch();
    m_values.fileName = fileName;
}

// Derived from the file name at each call. Backslashes are turned into slashes on a copy, because
// QFileInfo splits at them only on Windows; "C:\Data\a.txt" gives "a.txt" and the stored name
// keeps its form.
QString CommonDialog::fileTitle() const
{
    touch();
    QString name = m_values.fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(name).fileName();
}

QString CommonDialog::filter() const
{
    touch();
    return m_values.filter;
}

void CommonDialog::setFilter(const QString& filter)
{
    touch();
    m_values.filter = filter;
}

int CommonDialog::filterIndex() const
{
    touch();
    return m_values.filterIndex;
}

// Stored without a range check. The initial value is 0 although filters count from 1, so code that
// uses the index must expect a number that matches no filter.
void CommonDialog::setFilterIndex(int index)
{
    touch();
    m_values.filterIndex = index;
}

QString CommonDialog::dialogTitle() const
{
    touch();
    return m_values.dialogTitle;
}

void CommonDialog::setDialogTitle(const QString& title)
{
    touch();
    m_values.dialogTitle = title;
}

QString CommonDialog::initDir() const
{
    touch();
    return m_values.initDir;
}

void CommonDialog::setInitDir(const QString& folder)
{
    touch();
    m_values.initDir = folder;
}

int CommonDialog::flags() const
{
    touch();
    return m_values.flags;
}

void CommonDialog::setFlags(int flags)
{
    touch();
    m_values.flags = flags;
}

bool CommonDialog::cancelError() const
{
    touch();
    return m_values.cancelError;
}

void CommonDialog::setCancelError(bool raise)
{
    touch();
    m_values.cancelError = raise;
}

OleColor CommonDialog::color() const
{
    touch();
    return m_values.color;
}

void CommonDialog::setColor(OleColor color)
{
    touch();
    m_values.color = color;
}

QString CommonDialog::fontName() const
{
    touch();
    return m_values.fontName;
}

void CommonDialog::setFontName(const QString& name)
{
    touch();
    m_values.fontName = name;
}

float CommonDialog::fontSize() const
{
    touch();
    return m_values.fontSize;
}

void CommonDialog::setFontSize(float size)
{
    touch();
    m_values.fontSize = size;
}

bool CommonDialog::fontBold() const
{
    touch();
    return m_values.fontBold;
}

void CommonDialog::setFontBold(bool bold)
{
    touch();
    m_values.fontBold = bold;
}

bool CommonDialog::fontItalic() const
{
    touch();
    return m_values.fontItalic;
}

void CommonDialog::setFontItalic(bool italic)
{
    touch();
    m_values.fontItalic = italic;
}

bool CommonDialog::fontStrikethru() const
{
    touch();
    return m_values.fontStrikethru;
}

void CommonDialog::setFontStrikethru(bool strikethrough)
{
    touch();
    m_values.fontStrikethru = strikethrough;
}

bool CommonDialog::fontUnderline() const
{
    touch();
    return m_values.fontUnderline;
}

void CommonDialog::setFontUnderline(bool underline)
{
    touch();
    m_values.fontUnderline = underline;
}

void CommonDialog::showOpen()
{
    show(CommonDialogAction::Open);
}

void CommonDialog::showSave()
{
    show(CommonDialogAction::Save);
}

void CommonDialog::showFont()
{
    show(CommonDialogAction::Font);
}

void CommonDialog::showColor()
{
    show(CommonDialogAction::Color);
}

void CommonDialog::show(CommonDialogAction action)
{
    touch();
    bool chosen = false;
    {
        // The block ends this object's life before the error below can be raised, so it spans just
        // the time the dialog is up.
        const OpenModalDialog open;
        chosen = dialogPresenter().commonDialog(*this, action);
    }
    // With CancelError off a cancel returns normally, and the caller gets no other sign of it.
    if (!chosen && m_values.cancelError)
        raiseError(errors::CancelSelected);
}

void CommonDialog::resetProperties()
{
    // The defaults are the initializers in Values, so a field added there is reset and copied with
    // no change here.
    m_values = Values{};
}

// The cast relies on ControlArray passing an element of its own type. The previous element is not
// needed, as only values are copied.
void CommonDialog::copyAsArrayElement(const FormObject& first, const FormObject&)
{
    m_values = static_cast<const CommonDialog&>(first).m_values;
}

} // namespace forms
