// Pictures of the laid-out window for the eye: 12 lines on 2 and 4 hybrid
// columns, plain and flipped, on a 1024 x 768 screen. Each is saved as
// desk-layout-<hybrids>-<plain|flipped>-<platform>.png in the test's
// working folder; the checks are only that the window showed and was drawn.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/state/DeskState.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

namespace {

class LayoutPicturesTest : public desk_testing::DeskTest {};

TEST_F(LayoutPicturesTest, twelveLinesOnTwoAndFourHybridsPlainAndFlipped) {
    loadDesk();
    desk().show();
    settle();
    desk().state.session.LineCount = 12;
    for (int hybrids : {0, 1}) {
        for (bool flipped : {false, true}) {
            desk().desk().services.mnuHybrid_Click(hybrids);
            if (desk().state.layout.FlipControls != flipped)
                desk().mnuFlipLineControls.choose();
            settle();
            const QPixmap picture = desk().window()->grab();
            EXPECT_FALSE(picture.isNull());
            const QString name =
                QStringLiteral("/desk-layout-%1-%2-%3.png")
                    .arg(hybrids == 1 ? 4 : 2)
                    .arg(flipped ? QStringLiteral("flipped") : QStringLiteral("plain"))
                    .arg(QGuiApplication::platformName());
            EXPECT_TRUE(picture.save(startFolder() + name)) << name.toStdString();
        }
    }
}

} // namespace
