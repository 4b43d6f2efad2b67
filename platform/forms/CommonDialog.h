#pragma once

// The common dialogs: open and save a file, choose a font or a colour. Each
// instance keeps its last values (seed and result) between uses while its form
// stays loaded. A cancelled dialog leaves the values as they were and raises
// error 32755 when CancelError is on.
//
// Filter is "description|pattern|description|pattern|..." (a trailing "|"
// allowed); FilterIndex counts from 1. Flags are the Windows dialog flags;
// the file dialogs honour OFN_OVERWRITEPROMPT and OFN_FILEMUSTEXIST (without
// it an open dialog accepts a new name), the font dialog CF_EFFECTS (strike
// out, underline, colour).
//
// Thread: the GUI thread.

#include "platform/forms/Color.h"
#include "platform/forms/FormObject.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace forms {

namespace cdl {
inline constexpr int OFN_OVERWRITEPROMPT = 0x2;
inline constexpr int OFN_HIDEREADONLY = 0x4;
inline constexpr int OFN_PATHMUSTEXIST = 0x800;
inline constexpr int OFN_FILEMUSTEXIST = 0x1000;
inline constexpr int OFN_NOREADONLYRETURN = 0x8000;
inline constexpr int OFN_EXPLORER = 0x80000;
inline constexpr int CF_SCREENFONTS = 0x1;
inline constexpr int CF_EFFECTS = 0x100;
} // namespace cdl

enum class CommonDialogAction { Open, Save, Font, Color };

struct FileFilter {
    QString description;
    QStringList patterns;
};

// "All Files (*.*)|*.*|Bitmaps (*.bmp)|*.bmp|" -> two filters.
std::vector<FileFilter> parseFilter(const QString& filter);

class CommonDialog final : public FormObject {
public:
    CommonDialog(Form& form, QString name);
    ~CommonDialog() override;

    QString fileName() const;
    void setFileName(const QString& fileName);
    // The chosen file's name without its folder.
    QString fileTitle() const;
    QString filter() const;
    void setFilter(const QString& filter);
    int filterIndex() const;
    void setFilterIndex(int index);
    QString dialogTitle() const;
    void setDialogTitle(const QString& title);
    QString initDir() const;
    void setInitDir(const QString& folder);
    int flags() const;
    void setFlags(int flags);
    bool cancelError() const;
    void setCancelError(bool raise);

    OleColor color() const;
    void setColor(OleColor color);

    QString fontName() const;
    void setFontName(const QString& name);
    float fontSize() const;
    void setFontSize(float size);
    bool fontBold() const;
    void setFontBold(bool bold);
    bool fontItalic() const;
    void setFontItalic(bool italic);
    bool fontStrikethru() const;
    void setFontStrikethru(bool strikethrough);
    bool fontUnderline() const;
    void setFontUnderline(bool underline);

    void showOpen();
    void showSave();
    void showFont();
    void showColor();

protected:
    void resetProperties() override;
    void realize() override { setRealized(true); }
    void unrealize() override { setRealized(false); }
    void copyAsArrayElement(const FormObject& first, const FormObject& previous) override;

private:
    void show(CommonDialogAction action);

    struct Values {
        QString fileName;
        QString filter;
        int filterIndex = 0;
        QString dialogTitle;
        QString initDir;
        int flags = 0;
        bool cancelError = false;
        OleColor color = vbBlack;
        QString fontName;
        float fontSize = 8.25f;
        bool fontBold = false;
        bool fontItalic = false;
        bool fontStrikethru = false;
        bool fontUnderline = false;
    };
    Values m_values;
};

} // namespace forms
