#pragma once

// A label: a caption, aligned left, right or centred, word-wrapped within the
// label, drawn on its back colour or transparent over what lies below. A
// label never takes the focus; it raises Click, DblClick and the mouse events.
// A fitting label (FitCaption, an addition of this layer) shows a caption too
// large for it whole in a smaller font, centred from top to bottom, or cut
// with an ellipsis (TextFit.h); its font reads back as set.

#include "platform/forms/Control.h"

namespace forms {

enum class Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class ControlBorder { None = 0, FixedSingle = 1 };

class Label final : public Control {
public:
    Label(Form& form, QString name);
    ~Label() override;

    QString caption() const;
    void setCaption(const QString& caption);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    BackStyle backStyle() const;
    void setBackStyle(BackStyle style);
    ControlBorder borderStyle() const;
    void setBorderStyle(ControlBorder border);
    bool fitCaption() const;
    void setFitCaption(bool fit);

    bool acceptsFocus() const override { return false; }
    bool synthesizesClick() const override { return true; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;
    void widgetCreated() override;

private:
    void applyLabel();

    QString m_caption;
    Alignment m_alignment = Alignment::LeftJustify;
    BackStyle m_backStyle = BackStyle::Opaque;
    ControlBorder m_border = ControlBorder::None;
    bool m_fitCaption = false;
};

// The text a caption shows: "&&" is one "&", a single "&" marks the access key
// and is not shown, CR LF breaks the line.
QString displayedCaption(const QString& caption);

} // namespace forms
