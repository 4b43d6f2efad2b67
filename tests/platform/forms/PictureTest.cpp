// Pictures from BMP, JPEG and GIF files, read at every load; images that
// stretch them; picture boxes that draw persistently in a user scale.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace forms::testing {
namespace {

// Writes a one-colour picture of 8 x 6 pixels; the size checks in the tests rest on these numbers.
// The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
QString writePicture(const QTemporaryDir& folder, const QString& name, const char* format, QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, format)) << name.toStdString();
    return path;
}

class PanelForm final : public Form {
public:
    PanelForm()
        : Form(QStringLiteral("frmScora"))
    {
    }
    Image StatusIcon{*this, QStringLiteral("StatusIcon")};
    Image imgUserLogo{*this, QStringLiteral("imgUserLogo")};
    PictureBox pbxClock{*this, QStringLiteral("pbxClock")};

protected:
    // Positions and sizes are in twips, 15 to the pixel in these tests: the logo measures 100 x 60
    // pixels and the clock 121 x 121. The clock's back colour is what the drawing tests expect
    // wherever nothing is drawn.
    void design() override
    {
        imgUserLogo.setStretch(true);
        imgUserLogo.move(0, 0, 1500, 900);
        pbxClock.setBorderStyle(ControlBorder::None);
        pbxClock.setBackColor(RGB(237, 239, 239));
        pbxClock.setAutoRedraw(true);
        pbxClock.move(3000, 0, 1815, 1815);
    }
};

class PictureTest : public FormsTest {
protected:
    // Declared before the form, so the folder is removed after the form has been destroyed.
    QTemporaryDir folder;
    PanelForm form;
};

TEST_F(PictureTest, bmpJpegAndGifFilesLoad)
{
    for (const auto& [name, format] : {std::pair{"NetOn.bmp", "BMP"}, std::pair{"logo.jpg", "JPEG"}}) {
        const Picture picture = LoadPicture(writePicture(folder, QString::fromLatin1(name), format, Qt::blue));
        EXPECT_FALSE(picture.isEmpty()) << name;
        EXPECT_EQ(picture.pixmap().size(), QSize(8, 6)) << name;
    }
    // Qt reads GIF but does not write it: a one-pixel GIF by hand.
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                        0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                                        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01,
                                        0x00, 0x3B};
    QFile file(folder.filePath(QStringLiteral("logo.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(gif), sizeof gif);
    // Closing flushes the buffered bytes to disk before LoadPicture opens the file by name.
    file.close();
    const Picture picture = LoadPicture(file.fileName());
    EXPECT_EQ(picture.pixmap().size(), QSize(1, 1));
}

TEST_F(PictureTest, aMissingOrUnreadableFileIsAnErrorTheCallerSees)
{
    QFile garbage(folder.filePath(QStringLiteral("broken.bmp")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture at all");
    garbage.close();
    struct Case {
        QString path;
        std::int32_t number;
    };
    // A folder counts as a file not found, like a missing path; a file that exists but cannot be
    // decoded has an error number of its own.
    for (const Case& c : {Case{folder.filePath(QStringLiteral("missing.bmp")), errors::FileNotFound},
                          Case{garbage.fileName(), errors::InvalidPicture}, Case{folder.path(), errors::FileNotFound}}) {
        try {
            form.StatusIcon.setPicture(LoadPicture(c.path));
            // Reached when nothing was thrown, so a case that silently loads is reported as a
            // failure too.
            ADD_FAILURE() << c.path.toStdString() << ": no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number) << c.path.toStdString();
        }
    }
}

TEST_F(PictureTest, backslashPathsAndOtherCaseFindTheFile)
{
    QDir(folder.path()).mkpath(QStringLiteral("icons/800x600"));
    writePicture(folder, QStringLiteral("icons/800x600/2available.bmp"), "BMP", Qt::green);
    // Backslashes and changed case start after the temporary folder's own path. Both the folder
    // names and the file name differ in case from what is on disk.
    QString windowsStyle = folder.path() + QStringLiteral("\\ICONS\\800x600\\2Available.BMP");
    const Picture picture = LoadPicture(windowsStyle);
    EXPECT_FALSE(picture.isEmpty());
    // The picture reports the path as it is spelt on disk, not as the caller wrote it.
    EXPECT_EQ(picture.path(), folder.filePath(QStringLiteral("icons/800x600/2available.bmp")));
}

TEST_F(PictureTest, anEmptyPathIsTheEmptyPicture)
{
    EXPECT_TRUE(LoadPicture(QString()).isEmpty());
}

TEST_F(PictureTest, everyLoadReadsTheFileAgain)
{
    const QString path = writePicture(folder, QStringLiteral("record_1.bmp"), "BMP", Qt::red);
    EXPECT_EQ(LoadPicture(path).pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    // Same path, new content: a picture cached by its name would still be red at the next load.
    writePicture(folder, QStringLiteral("record_1.bmp"), "BMP", Qt::yellow);
    EXPECT_EQ(LoadPicture(path).pixmap().toImage().pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(PictureTest, anImageStretchesItsPictureOrTakesItsSize)
{
    const Picture picture = LoadPicture(writePicture(folder, QStringLiteral("a.bmp"), "BMP", Qt::blue));
    form.imgUserLogo.setPicture(picture);
    // A stretching image keeps its designed width whatever picture it receives.
    EXPECT_DOUBLE_EQ(form.imgUserLogo.width(), 1500);
    form.StatusIcon.setPicture(picture);
    // Without stretch the control takes the picture's size, converted to twips: 8 pixels give 120
    // and 6 give 90.
    EXPECT_DOUBLE_EQ(form.StatusIcon.width(), 8 * 15);
    EXPECT_DOUBLE_EQ(form.StatusIcon.height(), 6 * 15);

    form.show();
    const QImage shown = form.imgUserLogo.widget()->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(100, 60));
    // This pixel lies far outside the picture's own 8 x 6, so blue here shows that the picture was
    // stretched and not just placed in the corner.
    EXPECT_EQ(shown.pixelColor(95, 55), QColor(Qt::blue));
}

TEST_F(PictureTest, aDisabledImageShowsItsPictureGreyedAndAnEnabledOneAsItIs)
{
    const QColor green(40, 180, 60);
    form.StatusIcon.setPicture(
        LoadPicture(writePicture(folder, QStringLiteral("button.bmp"), "BMP", green)));
    form.show();
    // Grabs the widget anew at each call, so the same lambda serves before, during and after
    // disabling. Pixel (4, 3) lies inside the 8 x 6 picture.
    const auto shownColor = [&] { return form.StatusIcon.widget()->grab().toImage().pixelColor(4, 3); };
    EXPECT_EQ(shownColor(), green);

    form.StatusIcon.setEnabled(false);
    const QColor greyed = shownColor();
    EXPECT_NE(greyed, green);
    // The green has a saturation of about 199 out of 255, so the greyed colour must stay below 99.
    // A merely lighter or darker green of similar saturation would not pass.
    EXPECT_LT(greyed.hsvSaturation(), green.hsvSaturation() / 2) << greyed.name().toStdString();

    form.StatusIcon.setEnabled(true);
    EXPECT_EQ(shownColor(), green);
}

TEST_F(PictureTest, circlesInAUserScaleLandWhereTheScaleSaysAndPersist)
{
    form.show();
    PictureBox& clock = form.pbxClock;
    // Left, top, right, bottom: x runs from -180 to 180 and y grows upwards, with (0, 0) in the
    // middle.
    clock.scale(-180, 180, 180, -180);
    clock.setDrawWidth(1);
    clock.setFillStyle(FillStyle::Solid);
    clock.setFillColor(RGB(101, 239, 101));
    clock.circle(0, 165, 8, RGB(101, 239, 101)); // position 0: the top
    // The fill colour is state that the next circle picks up, so it is changed between the two;
    // the colour passed to circle() is given separately.
    clock.setFillColor(RGB(0, 0, 0));
    clock.circle(165, 0, 8, RGB(0, 0, 0)); // position 6: the right
    const QSize size = clock.widget()->size();
    // Turns user coordinates into pixels, with y turned over. On 121 pixels, (0, 165) gives x =
    // 60.5, rounded to 61, and y = 15 / 360 * 121, rounded to 5.
    const auto pixelAt = [&](double x, double y) {
        const QImage shown = clock.widget()->grab().toImage();
        return shown.pixelColor(qRound((x + 180) / 360 * size.width()), qRound((180 - y) / 360 * size.height()));
    };
    EXPECT_EQ(pixelAt(0, 165), QColor(101, 239, 101));
    EXPECT_EQ(pixelAt(165, 0), QColor(0, 0, 0));
    EXPECT_EQ(pixelAt(0, 0), QColor(237, 239, 239));
    // Forces another paint event with no drawing call in between: the circle has to come from what
    // the box kept.
    clock.widget()->repaint();
    EXPECT_EQ(pixelAt(0, 165), QColor(101, 239, 101));

    // Clears the kept drawing as well, so the place of the first circle shows the back colour
    // again.
    clock.cls();
    EXPECT_EQ(pixelAt(0, 165), QColor(237, 239, 239));
}

TEST_F(PictureTest, aCircleWithoutSolidFillIsAnOutline)
{
    form.show();
    PictureBox& clock = form.pbxClock;
    clock.scale(-180, 180, 180, -180);
    // No fill style is set here, so the default applies. A radius of 100 is about 34 pixels, which
    // leaves the middle well away from the outline; a filled circle would turn it red.
    clock.circle(0, 0, 100, RGB(255, 0, 0));
    const QImage shown = clock.widget()->grab().toImage();
    const QPoint center(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(shown.pixelColor(center), QColor(237, 239, 239));
}

} // namespace
} // namespace forms::testing
