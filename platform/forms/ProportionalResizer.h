#pragma once

// Keeps the controls of a form in proportion to its client area, as the
// scheduler's editor wants when the user resizes it. capture() takes the
// controls' places and sizes against the client area as they are now (the
// designed layout, at the end of Load); apply(), from the form's Resize, puts
// every captured control at the same fractions of the new client area, the
// controls in frames with their frames. Fonts keep their size, and controls
// made after capture() are left where they are. A minimised form is left alone.
//
// Thread: the GUI thread.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <utility>

namespace forms {

class Control;
class Form;

class ProportionalResizer {
public:
    explicit ProportionalResizer(Form& form);

    void capture();
    void apply();

private:
    using Key = std::pair<QString, int>; // name and array index

    static QRectF placeTwips(const Control& control);
    static void setPlaceTwips(Control& control, const QRectF& place);
    QSizeF clientTwips() const;

    Form& m_form;
    QSizeF m_designClient;
    std::map<Key, QRectF> m_design;
};

} // namespace forms
