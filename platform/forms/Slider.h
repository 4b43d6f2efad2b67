#pragma once

// A horizontal slider from Min to Max. Change is raised after every change of
// Value, by the user or by code; Click when the user releases the mouse on it;
// Scroll while the user drags the thumb.

#include "platform/forms/Control.h"

namespace forms {

class Slider final : public Control {
public:
    Slider(Form& form, QString name);
    ~Slider() override;

    int min() const;
    int max() const;
    // Value is brought into the new range.
    void setMin(int min);
    void setMax(int max);
    int value() const;
    // Error 380 outside Min..Max.
    void setValue(int value);
    int smallChange() const;
    void setSmallChange(int change);
    int largeChange() const;
    void setLargeChange(int change);
    int tickFrequency() const;
    void setTickFrequency(int frequency);

    Event<> change;
    Event<> scroll;

    bool synthesizesClick() const override { return true; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override {}
    void widgetCreated() override;

private:
    void applyRange();

    int m_min = 0;
    int m_max = 10;
    int m_value = 0;
    int m_smallChange = 1;
    int m_largeChange = 5;
    int m_tickFrequency = 1;
    bool m_updating = false;
};

} // namespace forms
