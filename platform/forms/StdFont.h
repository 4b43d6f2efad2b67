#pragma once

// A control's font as the desk sets it: a face name, a size in points that may
// be fractional (9.75, 8.25) and four styles. The values read back exactly as
// set; the face is substituted only where the font is drawn, because the
// Windows faces the desk names are rarely installed on Linux.

#include <QFont>
#include <QString>

namespace forms {

struct StdFont {
    QString name = QStringLiteral("MS Sans Serif");
    float size = 8.25f;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;

    friend bool operator==(const StdFont&, const StdFont&) = default;
};

// The Qt font that draws a StdFont here: "Times New Roman", "Arial",
// "Arial Black" and "MS Sans Serif" fall back on metric-compatible or
// condensed faces when they are missing; "Arial Black" keeps its black weight.
// The Liberation faces (Debian's fonts-liberation, which ./dev installs) have
// the widths of Times New Roman and Arial, so the forms' texts take the room
// they were designed in; "MS Sans Serif" takes Arial's stand-in, the free
// face closest to it in width. Without them the DejaVu faces are wider and
// texts may not fit (the desk's layout tests then say which).
QFont toQFont(const StdFont& font);

// The face toQFont draws a name with (for tests and diagnostics).
QString substituteFamily(const QString& name);

} // namespace forms
