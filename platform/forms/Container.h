#pragma once

// What holds controls: a form's client area, a frame, a picture box. Each has
// its own coordinate system for the controls inside it: twips (frames, and
// forms by default), pixels (a form with ScaleMode pixels) or a user scale set
// with Scale (a picture box; y may point up). Controls keep their places in
// twips from the container's top-left corner, so a change of scale moves
// nothing; their Left, Top, Width and Height are read and written in the
// container's units.
//
// Thread: the GUI thread.

class QWidget;

namespace forms {

class Form;

enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };

// units -> twips: twips = (units - origin) * twipsPerUnit; lengths use |twipsPerUnit|.
struct ScaleMapping {
    double originX = 0;
    double originY = 0;
    double twipsPerUnitX = 1;
    double twipsPerUnitY = 1;
};

class Container {
public:
    virtual ~Container() = default;

    // The widget that children are placed in (built on first use while the
    // form is loaded).
    virtual QWidget* clientWidget() = 0;
    virtual Form& containerForm() = 0;
    virtual ScaleMapping scaleMapping() const = 0;
    // The container itself and everything that holds it are visible / enabled.
    virtual bool isShownOnScreen() const = 0;
    virtual bool isEnabledForInput() const = 0;

    double positionToTwipsX(double units) const;
    double positionToTwipsY(double units) const;
    double twipsToPositionX(double twips) const;
    double twipsToPositionY(double twips) const;
    double lengthToTwipsX(double units) const;
    double lengthToTwipsY(double units) const;
    double twipsToLengthX(double twips) const;
    double twipsToLengthY(double twips) const;
};

// The mapping of a ScaleMode other than User.
ScaleMapping fixedScaleMapping(ScaleMode mode);

// The mapping of Scale (x1, y1)-(x2, y2) over a client area of the given size in twips.
ScaleMapping userScaleMapping(double scaleLeft, double scaleTop, double scaleWidth,
                              double scaleHeight, double clientWidthTwips,
                              double clientHeightTwips);

} // namespace forms
