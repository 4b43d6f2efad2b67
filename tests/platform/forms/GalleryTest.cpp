// A form with every kind of control, drawn to forms-gallery-<platform>.png in
// the test's working folder (the build folder), so the look can be inspected.
// Under the offscreen platform the window draws itself into the picture; under
// an X server (the test platform_forms_gallery_xvfb starts Xvfb for it) the
// picture is what the server shows.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Slider.h"
#include "platform/forms/TextBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <cmath>

namespace forms::testing {
namespace {

// Holds the controls to be pictured. design() gives them their texts, colours and places, and
// onLoad() adds what is drawn by code: the lamp picture and the ring of dots on the clock.
class GalleryForm final : public Form {
public:
    GalleryForm()
        : Form(QStringLiteral("frmGallery"))
    {
    }

    // Declaring the menus does not arrange them; setMenus() and setItems() in design() put mnuFile
    // on the bar and mnuOpen below it.
    Menu mnuFile{*this, QStringLiteral("mnuFile")};
    Menu mnuOpen{*this, QStringLiteral("mnuOpen")};
    Label lblTitle{*this, QStringLiteral("lblTitle")};
    Label lblRight{*this, QStringLiteral("lblRight")};
    TextBox txtServer{*this, QStringLiteral("txtServer")};
    TextBox txtPassword{*this, QStringLiteral("txtPassword")};
    TextBox PopUpText{*this, QStringLiteral("PopUpText")};
    CommandButton cmdConnect{*this, QStringLiteral("cmdConnect")};
    CommandButton PhButton{*this, QStringLiteral("PhButton")};
    CheckBox chckSavePass{*this, QStringLiteral("chckSavePass")};
    CheckBox chckGrey{*this, QStringLiteral("chckGrey")};
    Frame frameOptions{*this, QStringLiteral("frameOptions")};
    OptionButton optEnable{*this, QStringLiteral("optEnable")};
    OptionButton optDisable{*this, QStringLiteral("optDisable")};
    ComboBox PhoneNoCombo{*this, QStringLiteral("PhoneNoCombo")};
    ListBox lstShows{*this, QStringLiteral("lstShows")};
    Slider sldrInterval{*this, QStringLiteral("sldrInterval")};
    Frame frameClock{*this, QStringLiteral("frameClock")};
    PictureBox pbxClock{*this, QStringLiteral("pbxClock")};
    Label TimeLabel{*this, QStringLiteral("TimeLabel")};
    Image LEDIcon{*this, QStringLiteral("LEDIcon")};
    Label LineNum{*this, QStringLiteral("LineNum")};
    Line lnEtched1{*this, QStringLiteral("lnEtched1")};
    Line lnEtched2{*this, QStringLiteral("lnEtched2")};

protected:
    // Positions and sizes are in twips, 15 to a pixel under the fixture: lblTitle at 120, 120 with
    // size 1200 x 255 lies 8 pixels in and 8 down and measures 80 x 17 pixels.
    void design() override
    {
        setCaption(QStringLiteral("Callwright 3.5  -  Gallery"));
        setBackColor(RGB(237, 239, 239));
        setMenus({&mnuFile});
        mnuFile.setCaption(QStringLiteral("&File"));
        mnuFile.setItems({&mnuOpen});
        mnuOpen.setCaption(QStringLiteral("&Open"));

        lblTitle.setCaption(QStringLiteral("Server:"));
        lblTitle.setFontName(QStringLiteral("Arial"));
        lblTitle.setFontSize(9.75f);
        lblTitle.setFontBold(true);
        lblTitle.move(120, 120, 1200, 255);
        lblRight.setCaption(QStringLiteral("Phone Number:"));
        lblRight.setAlignment(Alignment::RightJustify);
        lblRight.move(120, 480, 1200, 255);
        txtServer.setText(QStringLiteral("127.0.0.1"));
        txtServer.setAlignment(Alignment::Center);
        txtServer.move(1440, 90, 2400, 315);
        txtPassword.setPasswordChar(QStringLiteral("*"));
        txtPassword.setText(QStringLiteral("secret"));
        txtPassword.move(1440, 450, 2400, 315);
        PopUpText.setMultiLine(true);
        PopUpText.setScrollBars(ScrollBars::Vertical);
        PopUpText.setText(QStringLiteral("Caller says hello\r\nSecond line"));
        PopUpText.setBackColor(RGB(245, 245, 0));
        PopUpText.move(120, 900, 3720, 1035);
        cmdConnect.setCaption(QStringLiteral("Connect"));
        cmdConnect.setDefault(true);
        cmdConnect.move(4080, 90, 1215, 375);
        PhButton.setCaption(QStringLiteral("  2  ABC"));
        PhButton.setFontName(QStringLiteral("Arial"));
        PhButton.setFontSize(9);
        PhButton.setFontBold(true);
        PhButton.move(4080, 540, 1215, 495);
        chckSavePass.setCaption(QStringLiteral("Save Password:"));
        chckSavePass.setAlignment(Alignment::RightJustify);
        chckSavePass.setValue(1);
        chckSavePass.move(120, 2100, 2000, 300);
        chckGrey.setCaption(QStringLiteral("Greyed"));
        // The third state beside 0 and 1, drawn greyed.
        chckGrey.setValue(2);
        chckGrey.move(2280, 2100, 1500, 300);
        frameOptions.setCaption(QStringLiteral("Server Menu"));
        frameOptions.move(120, 2520, 2400, 1000);
        // Inside a container, positions count from the container's corner. optEnable at 120, 300
        // and optDisable at 120, 600 therefore both fit in the frame's height of 1000, although
        // the frame itself starts at 2520.
        optEnable.setContainer(frameOptions);
        optEnable.setCaption(QStringLiteral("Enabled"));
        optEnable.setValue(true);
        optEnable.move(120, 300, 2000, 255);
        optDisable.setContainer(frameOptions);
        optDisable.setCaption(QStringLiteral("Disabled"));
        optDisable.move(120, 600, 2000, 255);
        PhoneNoCombo.addItem(QStringLiteral("5551234"));
        // Differs from the one list entry, so the box shows text of its own and not a chosen item.
        PhoneNoCombo.setText(QStringLiteral("555"));
        PhoneNoCombo.setToolTipText(QStringLiteral("Type the number you wish to dial or use the keypad."));
        PhoneNoCombo.move(2640, 2520, 2640, 315);
        lstShows.addItem(QStringLiteral("Morning Show"));
        lstShows.addItem(QStringLiteral("Late Show"));
        lstShows.setListIndex(1);
        lstShows.move(2640, 2940, 2640, 900);
        sldrInterval.setMax(60);
        sldrInterval.setValue(3);
        sldrInterval.move(120, 3700, 3000, 630);
        frameClock.setBorderStyle(ControlBorder::None);
        frameClock.setBackColor(RGB(237, 239, 239));
        frameClock.move(5520, 90, 1815, 1935);
        pbxClock.setContainer(frameClock);
        pbxClock.setBorderStyle(ControlBorder::None);
        pbxClock.setBackColor(RGB(237, 239, 239));
        // The dots are drawn once, in onLoad(), before the window is shown. The picture box has to
        // keep that drawing for the paints that come later.
        pbxClock.setAutoRedraw(true);
        // Fills the frame's width: 1815 twips are 121 pixels, and the box is square so that the
        // ring of dots comes out round.
        pbxClock.move(0, 0, 1815, 1815);
        // As a child of the picture box, the label is placed in that box's own scale, which
        // onLoad() uses to position it.
        TimeLabel.setContainer(pbxClock);
        TimeLabel.setBackStyle(BackStyle::Transparent);
        TimeLabel.setAlignment(Alignment::Center);
        TimeLabel.setCaption(QStringLiteral("09:41:07"));
        LEDIcon.setStretch(true);
        // 645 x 465 twips are 43 x 31 pixels, exactly the size of the picture made in onLoad().
        LEDIcon.move(5520, 2400, 645, 465);
        LineNum.setCaption(QStringLiteral("13"));
        LineNum.setBackStyle(BackStyle::Transparent);
        LineNum.setAlignment(Alignment::Center);
        // Lies over the lamp, which spans 2400 to 2865 from the top while the label spans 2520 to
        // 2775. Its transparent background lets the lamp show around the digits.
        LineNum.move(5520, 2520, 645, 255);
        // The two lines are 15 twips, or one pixel, apart: grey above white looks like a groove
        // cut into the form.
        lnEtched1.setBorderColor(RGB(128, 128, 128));
        lnEtched1.setX1(120);
        lnEtched1.setY1(4500);
        lnEtched1.setX2(7200);
        lnEtched1.setY2(4500);
        lnEtched2.setBorderColor(RGB(255, 255, 255));
        lnEtched2.setX1(120);
        lnEtched2.setY1(4515);
        lnEtched2.setX2(7200);
        lnEtched2.setY2(4515);
    }

    void onLoad() override
    {
        QImage lamp(43, 31, QImage::Format_RGB32);
        lamp.fill(QColor(0, 160, 0));
        LEDIcon.setPicture(Picture::fromPixmap(QPixmap::fromImage(lamp)));
        // Gives the left, top, right and bottom edges, putting 0, 0 in the middle with y growing
        // upwards. It must come before the label is placed and the dots are drawn, as both use
        // this scale.
        pbxClock.scale(-180, 180, 180, -180);
        // Runs from -150 to 150, so the label is centred across the clock.
        TimeLabel.move(-150, 34.5, 300, 40);
        pbxClock.setFillStyle(FillStyle::Solid);
        // Places 24 dots 15 degrees apart on a circle of radius 165, clockwise from the top. Dot 0
        // is at 90 degrees, or 0, 165; dot 6 is at 0 degrees, or 165, 0. Dots 0 to 9 are green and
        // the rest black.
        for (int i = 0; i < 24; ++i) {
            const double a = (90 - 15 * i) * 3.14159 / 180;
            const OleColor color = i < 10 ? RGB(101, 239, 101) : RGB(0, 0, 0);
            pbxClock.setFillColor(color);
            // Rounding removes the small error of the shortened pi, so dot 0 lands on x = 0
            // exactly. The outline takes the fill's colour, leaving no visible rim.
            pbxClock.circle(std::nearbyint(165 * std::cos(a)), std::nearbyint(165 * std::sin(a)), 8, color);
        }
    }
};

class GalleryTest : public FormsTest {};

// What the window shows: read back from the X server where there is one, so
// the picture is what a person would see; drawn by the window itself elsewhere.
QImage windowShot(QWidget& window)
{
    // Without an X server the widget paints itself into a pixmap, which needs no visible screen.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.grab().toImage();
    // The server has nothing to read back until the window is exposed. If that does not happen in
    // time, the null image makes the caller's assertion fail.
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST_F(GalleryTest, everyKindOfControlDrawsAndTheGalleryIsSaved)
{
    GalleryForm form;
    // 7650 x 5400 twips are 510 x 360 pixels at the fixture's scale.
    form.setWidth(7650);
    form.setHeight(5400);
    form.show();
    // Handles the events that showing the form left waiting, so the picture is taken of a settled
    // window.
    settle();
    const QImage shot = windowShot(*form.window());
    ASSERT_FALSE(shot.isNull());
    // The platform name keeps an offscreen run and an X server run from overwriting each other's
    // picture.
    const QString path =
        QDir::current().filePath(QStringLiteral("forms-gallery-%1.png").arg(QGuiApplication::platformName()));
    ASSERT_TRUE(shot.save(path));
    std::printf("gallery: %s\n", qPrintable(path));

    QSet<QRgb> colours;
    // Every third pixel in each direction is enough to tell a drawn form from a blank one, at
    // about a ninth of the work.
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20);
    // The clock's first dot, drawn in the user scale, at the top of the ring.
    const QPoint clockOrigin = form.pbxClock.widget()->mapTo(form.window(), QPoint(0, 0));
    const QSize clockSize = form.pbxClock.widget()->size();
    // The dot's centre is at y = 165, which is 15 units below the top edge at 180, on a scale 360
    // units high. For a box 121 pixels high that is 15 / 360 * 121, about 5 pixels down, with x in
    // the middle at 60.
    const QPoint top = clockOrigin + QPoint(clockSize.width() / 2, qRound(15.0 / 360 * clockSize.height()));
    // The dot's radius of 8 units is between 2 and 3 pixels, so a rounding error of one pixel
    // still hits its solid green. A wrong scale or a drawing that was not kept would show another
    // colour here.
    EXPECT_EQ(QColor(shot.pixel(top)), QColor(101, 239, 101));
}

} // namespace
} // namespace forms::testing
