/*
 * Scales a form's controls from one recorded layout, held in twips. Each apply() starts again from
 * the places that capture() stored, not from the current ones, so rounding does not build up over
 * many resizes. Reading and writing a place both convert through the control's container, which
 * lets containers with different scales share the same two factors. Until capture() has run,
 * apply() does nothing.
 */
#include "platform/forms/ProportionalResizer.h"

#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Line.h"

namespace forms {

ProportionalResizer::ProportionalResizer(Form& form)
    : m_form(form) {}

void ProportionalResizer::capture() {
    // Emptied first, so that a second capture() drops controls that have gone since.
    m_design.clear();
    m_designClient = clientTwips();
    for (const Control* control : m_form.controls())
        m_design[Key(control->name(), control->index())] = placeTwips(*control);
}

void ProportionalResizer::apply() {
    // An empty design area would make the divisions below divide by zero.
    if (m_design.empty() || m_designClient.isEmpty() ||
        m_form.windowState() == WindowState::Minimized)
        return;
    const QSizeF client = clientTwips();
    if (client.isEmpty())
        return;
    // A client captured 6000 twips wide and now 9000 gives 1.5: a control at 1000 with width 2000
    // goes to 1500 with width 3000. A frame's children take the same factor, as their places are
    // relative to the frame, which grows by it too.
    const double scaleX = client.width() / m_designClient.width();
    const double scaleY = client.height() / m_designClient.height();
    for (Control* control : m_form.controls()) {
        const auto design = m_design.find(Key(control->name(), control->index()));
        if (design == m_design.end())
            continue;
        const QRectF& place = design->second;
        setPlaceTwips(*control, QRectF(place.left() * scaleX, place.top() * scaleY,
                                       place.width() * scaleX, place.height() * scaleY));
    }
}

// A line's place is the box from its first end point to its second (the
// width and height may be negative).
QRectF ProportionalResizer::placeTwips(const Control& control) {
    const Container& container = control.container();
    if (const auto* line = dynamic_cast<const Line*>(&control)) {
        const QPointF from(container.positionToTwipsX(line->x1()),
                           container.positionToTwipsY(line->y1()));
        const QPointF to(container.positionToTwipsX(line->x2()),
                         container.positionToTwipsY(line->y2()));
        // QRectF keeps both points, so right() and bottom() later give back the scaled second end
        // point.
        return QRectF(from, to);
    }
    return QRectF(
        container.positionToTwipsX(control.left()), container.positionToTwipsY(control.top()),
        container.lengthToTwipsX(control.width()), container.lengthToTwipsY(control.height()));
}

void ProportionalResizer::setPlaceTwips(Control& control, const QRectF& place) {
    const Container& container = control.container();
    if (auto* line = dynamic_cast<Line*>(&control)) {
        line->setX1(container.twipsToPositionX(place.left()));
        line->setY1(container.twipsToPositionY(place.top()));
        line->setX2(container.twipsToPositionX(place.right()));
        line->setY2(container.twipsToPositionY(place.bottom()));
        return;
    }
    control.move(container.twipsToPositionX(place.left()), container.twipsToPositionY(place.top()),
                 container.twipsToLengthX(place.width()), container.twipsToLengthY(place.height()));
}

QSizeF ProportionalResizer::clientTwips() const {
    return QSizeF(m_form.lengthToTwipsX(m_form.scaleWidth()),
                  m_form.lengthToTwipsY(m_form.scaleHeight()));
}

} // namespace forms
