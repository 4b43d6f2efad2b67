/*
 * Keeps a control's properties in members that outlast its widget and passes them on to the widget
 * while there is one. Setters store the value first and then apply it; without a widget the value
 * waits until realize() builds one and applies everything together. unrealize() gives up the focus
 * and the widget but leaves the properties. Places are held in twips and go through the
 * container's conversions on each read and write.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Container.h"
#include "platform/forms/ControlWidget.h"
#include "platform/forms/Form.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Units.h"

#include <QPalette>
#include <QWidget>

#include <utility>

namespace forms {

Control::Control(Form& form, QString name)
    : FormObject(form, std::move(name))
{
}

// The derived parts are already gone here, so the call names this class's version. Focus and
// widget are released before the form forgets the control.
Control::~Control()
{
    Control::unrealize();
    form().forgetControl(*this);
}

Container& Control::container() const
{
    // Null stands for the form, so a reset control belongs to its form without further setup.
    if (m_container != nullptr)
        return *m_container;
    return form();
}

void Control::setContainer(Container& container)
{
    touch();
    m_container = &container;
    if (!m_widget)
        return;
    // The stored twips do not change, so the control keeps its offset from the corner of the new
    // container. setParent() also hides the widget, which is why its visibility is set again at
    // the end.
    m_widget->setParent(container.clientWidget());
    applyGeometry();
    m_widget->setVisible(m_visible);
}

double Control::left() const
{
    touch();
    return container().twipsToPositionX(m_left);
}

double Control::top() const
{
    touch();
    return container().twipsToPositionY(m_top);
}

double Control::width() const
{
    touch();
    return container().twipsToLengthX(m_width);
}

double Control::height() const
{
    touch();
    return container().twipsToLengthY(m_height);
}

void Control::setLeft(double left)
{
    touch();
    m_left = container().positionToTwipsX(left);
    applyGeometry();
}

void Control::setTop(double top)
{
    touch();
    m_top = container().positionToTwipsY(top);
    applyGeometry();
}

void Control::setWidth(double width)
{
    touch();
    // Checked before anything is stored, so a refused width leaves the old one in force.
    if (width < 0)
        raiseError(errors::InvalidPropertyValue);
    m_width = container().lengthToTwipsX(width);
    applyGeometry();
}

void Control::setHeight(double height)
{
    touch();
    if (height < 0)
        raiseError(errors::InvalidPropertyValue);
    m_height = container().lengthToTwipsY(height);
    applyGeometry();
}

void Control::move(double left, double top)
{
    touch();
    m_left = container().positionToTwipsX(left);
    m_top = container().positionToTwipsY(top);
    applyGeometry();
}

void Control::move(double left, double top, double width, double height)
{
    touch();
    // Both sizes are checked before the first member changes; a failed move leaves the place and
    // size as they were.
    if (width < 0 || height < 0)
        raiseError(errors::InvalidPropertyValue);
    m_left = container().positionToTwipsX(left);
    m_top = container().positionToTwipsY(top);
    m_width = container().lengthToTwipsX(width);
    m_height = container().lengthToTwipsY(height);
    applyGeometry();
}

bool Control::isVisible() const
{
    touch();
    return m_visible;
}

void Control::setVisible(bool visible)
{
    touch();
    m_visible = visible;
    if (m_widget)
        m_widget->setVisible(visible);
    // A hidden control cannot keep the focus, so the form's record of it is cleared too.
    if (!visible && form().focusedControl() == this)
        form().forgetFocus(*this);
}

bool Control::isEnabled() const
{
    touch();
    return m_enabled;
}

void Control::setEnabled(bool enabled)
{
    touch();
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

QString Control::toolTipText() const
{
    touch();
    return m_toolTip;
}

void Control::setToolTipText(const QString& text)
{
    touch();
    // The widget has it already; Qt would still tell every listener again.
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    if (m_widget)
        m_widget->setToolTip(text);
}

const StdFont& Control::font() const
{
    touch();
    return m_font;
}

void Control::setFont(const StdFont& font)
{
    touch();
    m_font = font;
    applyFont();
}

void Control::setFontName(const QString& name)
{
    touch();
    m_font.name = name;
    applyFont();
}

void Control::setFontSize(float size)
{
    touch();
    if (size <= 0)
        raiseError(errors::InvalidPropertyValue);
    m_font.size = size;
    applyFont();
}

void Control::setFontBold(bool bold)
{
    touch();
    m_font.bold = bold;
    applyFont();
}

void Control::setFontItalic(bool italic)
{
    touch();
    m_font.italic = italic;
    applyFont();
}

void Control::setFontStrikethru(bool strikethrough)
{
    touch();
    m_font.strikethrough = strikethrough;
    applyFont();
}

void Control::setFontUnderline(bool underline)
{
    touch();
    m_font.underline = underline;
    applyFont();
}

OleColor Control::backColor() const
{
    touch();
    return m_backColor;
}

void Control::setBackColor(OleColor color)
{
    touch();
    m_backColor = color;
    applyColors();
}

OleColor Control::foreColor() const
{
    touch();
    return m_foreColor;
}

void Control::setForeColor(OleColor color)
{
    touch();
    m_foreColor = color;
    applyColors();
}

// The order lives only in the widgets and no member records it, so a call without a widget has no
// effect.
void Control::zOrder(ZOrderPosition position)
{
    touch();
    if (!m_widget)
        return;
    if (position == ZOrderPosition::BringToFront)
        m_widget->raise();
    else
        m_widget->lower();
}

void Control::setFocus()
{
    touch();
    if (!canTakeFocusNow())
        raiseError(errors::InvalidProcedureCall,
                   QStringLiteral("Invalid procedure call or argument: '%1' cannot take the focus")
                       .arg(name()));
    // The LostFocus handler of the other control runs in here. If the form reports false, the
    // widget's focus is left alone.
    if (!form().moveFocusTo(this))
        return;
    // Tested again although canTakeFocusNow() required a widget, since a handler run by the move
    // may have unloaded it.
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    touch();
    return form().focusedControl() == this;
}

// Asks the container, which answers for whatever holds it as well, so one hidden level is enough
// for false. isVisible() reports only the control's own setting.
bool Control::isShownOnScreen() const
{
    return m_visible && container().isShownOnScreen();
}

bool Control::isEnabledForInput() const
{
    return m_enabled && container().isEnabledForInput();
}

bool Control::canTakeFocusNow() const
{
    return acceptsFocus() && m_widget && isShownOnScreen() && isEnabledForInput();
}

// Uses the length conversions, so the container's origin is left out and the result is a distance
// from the widget's own corner.
QPointF Control::mouseUnits(QPointF widgetPixels) const
{
    return QPointF(container().twipsToLengthX(pixelsToTwipsX(widgetPixels.x())),
                   container().twipsToLengthY(pixelsToTwipsY(widgetPixels.y())));
}

void Control::applyGeometry()
{
    if (m_widget)
        m_widget->setGeometry(pixelRect());
}

void Control::applyColors()
{
    if (!m_widget)
        return;
    // Starts from the current palette so that roles not set below keep their colours.
    QPalette palette = m_widget->palette();
    const QColor back = toQColor(m_backColor);
    const QColor fore = toQColor(m_foreColor);
    // Widget kinds paint their background from different roles, so all three get the same colour.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, back);
    // The disabled group is left out here; its Text colour is mixed separately below. Black on
    // white gives 0 + (1 - 0) / 3, a dark grey of one third.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, fore);
    }
    // A disabled box's text is greyed towards its back colour, but only a
    // third of the way, so that it stays readable on a grey box too.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     QColor::fromRgbF(fore.redF() + (back.redF() - fore.redF()) / 3,
                                      fore.greenF() + (back.greenF() - fore.greenF()) / 3,
                                      fore.blueF() + (back.blueF() - fore.blueF()) / 3));
    m_widget->setPalette(palette);
    // A plain child widget does not fill its own background by default, so the back colour would
    // not show.
    m_widget->setAutoFillBackground(true);
}

void Control::applyFont()
{
    if (m_widget)
        m_widget->setFont(toQFont(m_font));
}

// Stores the size without applying it, unlike setSizeTwips(), which also updates the widget.
void Control::setDefaultSize(double widthTwips, double heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
}

void Control::setDefaultColors(OleColor back, OleColor fore)
{
    m_backColor = back;
    m_foreColor = fore;
}

QRect Control::pixelRect() const
{
    return QRect(twipsToPixelsX(m_left), twipsToPixelsY(m_top), twipsToPixelsX(m_width),
                 twipsToPixelsY(m_height));
}

void Control::setSizeTwips(double width, double height)
{
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::resetProperties()
{
    m_container = nullptr;
    m_left = 0;
    m_top = 0;
    m_width = 1215;
    m_height = 495;
    m_visible = true;
    m_enabled = true;
    m_toolTip.clear();
    m_font = StdFont{};
    m_backColor = vbButtonFace;
    m_foreColor = vbButtonText;
    // Comes last so that a kind can replace the common defaults set above, for instance through
    // setDefaultSize() and setDefaultColors().
    resetKindProperties();
}

void Control::realize()
{
    if (m_widget)
        return;
    QWidget* widget = createWidget(container().clientWidget());
    // Must be set before the apply calls, which do nothing while it is null.
    m_widget = widget;
    applyGeometry();
    applyFont();
    applyColors();
    widget->setEnabled(m_enabled);
    widget->setToolTip(m_toolTip);
    widget->setMouseTracking(true);
    // Follows the common properties so that a kind can adjust the finished widget.
    widgetCreated();
    // Used once for a copied array element, now that there is a widget to stack, and then cleared
    // so that no pointer to the source remains.
    if (m_stackAbove != nullptr) {
        placeAbove(*m_stackAbove);
        m_stackAbove = nullptr;
    }
    // Shown last, so the widget appears with its final place, look and stacking.
    widget->setVisible(m_visible);
    setRealized(true);
}

void Control::unrealize()
{
    if (form().focusedControl() == this)
        form().forgetFocus(*this);
    if (m_widget) {
        // The widget lives on until the event loop deletes it, perhaps longer than this control,
        // so the binding is undone now.
        if (auto* binding = dynamic_cast<ControlBinding*>(m_widget.data()))
            binding->unbind();
        m_widget->hide();
        // Deferred: the widget may be inside one of its own event handlers.
        m_widget->deleteLater();
    }
    // Cleared at once, because the QPointer would become null only at the deferred deletion and
    // realize() would return early until then.
    m_widget = nullptr;
    setRealized(false);
}

void Control::copyAsArrayElement(const FormObject& first, const FormObject&)
{
    const auto& source = static_cast<const Control&>(first);
    m_container = source.m_container;
    m_left = source.m_left;
    m_top = source.m_top;
    m_width = source.m_width;
    m_height = source.m_height;
    m_enabled = source.m_enabled;
    m_toolTip = source.m_toolTip;
    m_font = source.m_font;
    m_backColor = source.m_backColor;
    m_foreColor = source.m_foreColor;
    // A new element starts hidden, whatever the source shows.
    m_visible = false;
    click = source.click;
    dblClick = source.dblClick;
    mouseDown = source.mouseDown;
    mouseUp = source.mouseUp;
    mouseMove = source.mouseMove;
    keyDown = source.keyDown;
    keyUp = source.keyUp;
    keyPress = source.keyPress;
    gotFocus = source.gotFocus;
    lostFocus = source.lostFocus;
    copyKindProperties(source);
    // There is no widget yet, so the source is only remembered; realize() does the stacking.
    m_stackAbove = &source;
}

// Qt lists sibling widgets from bottom to top, so going just above one means going under the next.
// With A, B, C and a new D, placing D above A finds B and gives A, D, B, C.
void Control::placeAbove(const Control& other)
{
    QWidget* self = m_widget.data();
    QWidget* below = other.widget();
    if (self == nullptr || below == nullptr || self->parentWidget() != below->parentWidget())
        return;
    const QObjectList siblings = self->parentWidget()->children();
    bool afterBelow = false;
    for (QObject* sibling : siblings) {
        if (sibling == below) {
            afterBelow = true;
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(sibling);
        if (afterBelow && widget != nullptr && widget != self) {
            self->stackUnder(widget);
            return;
        }
    }
    // Reached when no other widget follows, so the top is the place just above.
    self->raise();
}

} // namespace forms
