#pragma once

// What the widgets of one window were given to paint while it lives: the
// region of each paint event, per widget. It watches every event of the
// application.
//
// Thread: the GUI thread.

#include <QObject>
#include <QRegion>

#include <map>

class QWidget;

namespace forms::testing {

class PaintedRegions final : public QObject {
public:
    explicit PaintedRegions(const QWidget* window);
    ~PaintedRegions() override;

    // What `widget` painted, in its own coordinates.
    QRegion of(const QWidget* widget) const;
    // What the widgets painted, in the window's coordinates, but for the place of `except`.
    QRegion inWindow(const QWidget* except = nullptr) const;
    void clear() { m_painted.clear(); }

    // Asks `mark` for a paint and pumps until it has had it (at most 5 s):
    // the paints asked for before come in the same pass. False when it had none.
    bool paintPendingWith(QWidget& mark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* m_window;
    std::map<const QWidget*, QRegion> m_painted;
};

} // namespace forms::testing
