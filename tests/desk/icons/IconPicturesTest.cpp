/*
 * Checks the drawn pictures twice over: as images in memory, and as the BMP files laid in the
 * icons folder. The in-memory tests pass the drawn lists through byName, which also catches a name
 * drawn twice, and compare names, sizes and pixels. The file tests build each path from the same
 * names, so a renamed picture has to change in the drawing code and in the expected lists
 * together. CALLWRIGHT_ICONS_DIR must be defined as a string literal when this is compiled.
 */
#include "desk/icons/ButtonPictures.h"
#include "desk/icons/LampPictures.h"
#include "desk/icons/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace {

using icongen::NamedPicture;

// emplace keeps the first picture of a name and reports the second as not inserted. Without that
// check a duplicate would vanish in the map unnoticed.
std::map<QString, QImage> byName(const std::vector<NamedPicture>& pictures) {
    std::map<QString, QImage> result;
    for (const NamedPicture& picture : pictures)
        EXPECT_TRUE(result.emplace(picture.name, picture.image).second)
            << "drawn twice: " << picture.name.toStdString();
    return result;
}

QSet<QString> names(const std::map<QString, QImage>& pictures) {
    QSet<QString> result;
    for (const auto& [name, image] : pictures)
        result.insert(name);
    return result;
}

// Serves both as the expected set of names and as the tail of the lamp file names, so an entry
// here needs a drawn picture and a file in all three lamp folders.
const QStringList lampNames = {
    "off",     "available", "readyhold", "onairm",  "onairc", "lockmain", "lockcon",
    "handset", "speaker",   "elsewhere", "busyout", "ring1",  "ring2",    "ring3",
    "ring4",   "hold1",     "hold2",     "hold3",   "next1",  "next2",    "next3",
};

TEST(IconPicturesTest, aLampSetHasEveryLampPictureEachDifferentAndOfTheSetsSize) {
    const QSize size(43, 31);
    const auto lamps = byName(icongen::drawLampPictures(size));
    EXPECT_EQ(names(lamps), QSet<QString>(lampNames.begin(), lampNames.end()));
    // Starting the inner loop after the outer element compares each pair once: 21 lamps make 210
    // comparisons.
    for (auto first = lamps.begin(); first != lamps.end(); ++first) {
        EXPECT_EQ(first->second.size(), size) << first->first.toStdString();
        for (auto second = std::next(first); second != lamps.end(); ++second)
            EXPECT_NE(first->second, second->second)
                << first->first.toStdString() << " looks like " << second->first.toStdString();
    }
}

TEST(IconPicturesTest, everyButtonAndStatusPictureIsDrawn) {
    const QStringList expected = {
        "NetOn",     "NetOff",    "green_but_1", "green_but_2", "holdbut_1", "holdbut_2",
        "scrhold_1", "scrhold_2", "dropbut_1",   "dropbut_2",   "busyall_1", "busyall_2",
        "busyall_3", "busyall_4", "record_1",    "record_2",    "record_3",  "record_4",
        "profane_1", "profane_2", "nextbut_1",   "nextbut_2",   "dial_1",    "dial_2",
    };
    EXPECT_EQ(names(byName(icongen::drawButtonPictures())),
              QSet<QString>(expected.begin(), expected.end()));
}

TEST(IconPicturesTest, pressedReleasedLitAndUnlitPicturesDiffer) {
    const auto buttons = byName(icongen::drawButtonPictures());
    // The two pictures of a pair must be told apart on the screen. A name missing from the map
    // makes at() throw, which fails the test.
    const std::pair<const char*, const char*> pairs[] = {
        {"green_but_1", "green_but_2"}, {"holdbut_1", "holdbut_2"}, {"scrhold_1", "scrhold_2"},
        {"dropbut_1", "dropbut_2"},     {"nextbut_1", "nextbut_2"}, {"dial_1", "dial_2"},
        {"busyall_1", "busyall_2"},     {"busyall_4", "busyall_3"}, {"busyall_1", "busyall_4"},
        {"record_1", "record_2"},       {"record_3", "record_4"},   {"record_1", "record_3"},
        {"profane_1", "profane_2"},     {"NetOn", "NetOff"},        {"holdbut_1", "scrhold_1"},
    };
    for (const auto& [first, second] : pairs)
        EXPECT_NE(buttons.at(first), buttons.at(second)) << first << " looks like " << second;
}

TEST(IconPicturesTest, theSamePicturesAreDrawnEveryTime) {
    EXPECT_EQ(byName(icongen::drawLampPictures(QSize(34, 25))),
              byName(icongen::drawLampPictures(QSize(34, 25))));
    EXPECT_EQ(byName(icongen::drawButtonPictures()), byName(icongen::drawButtonPictures()));
}

TEST(IconPicturesTest, theBuildLaysEveryPictureFileWhereTheDeskLooksForIt) {
    const QString icons = QStringLiteral(CALLWRIGHT_ICONS_DIR);
    const struct {
        const char* folder;
        const char* setNumber;
        QSize size;
    } lampSets[] = {
        {"640x480", "1", QSize(34, 25)},
        {"800x600", "2", QSize(43, 31)},
        {"1024x768", "3", QSize(43, 31)},
    };
    for (const auto& set : lampSets) {
        for (const QString& lamp : lampNames) {
            // The set number stands directly before the lamp name: the first set gives
            // 640x480/1off.bmp under the icons folder.
            const QString path = QStringLiteral("%1/%2/%3%4.bmp")
                                     .arg(icons, QString::fromLatin1(set.folder),
                                          QString::fromLatin1(set.setNumber), lamp);
            QImage image;
            EXPECT_TRUE(image.load(path, "BMP")) << path.toStdString();
            // After a failed load the image is null and its size is 0 by 0, so a missing file
            // fails here too.
            EXPECT_EQ(image.size(), set.size) << path.toStdString();
        }
    }
    for (const NamedPicture& button : icongen::drawButtonPictures()) {
        const QString path = QStringLiteral("%1/%2.bmp").arg(icons, button.name);
        QImage image;
        EXPECT_TRUE(image.load(path, "BMP")) << path.toStdString();
        EXPECT_EQ(image.size(), button.image.size()) << path.toStdString();
    }
}

TEST(IconPicturesTest, theProgramIconIsDrawnTheSameEveryTimeAndLaidWhereTheAboutBoxLooks) {
    const NamedPicture icon = icongen::drawProgramIcon();
    EXPECT_EQ(icon.name, QStringLiteral("Scora"));
    EXPECT_EQ(icon.image.size(), QSize(32, 32));
    EXPECT_EQ(icongen::drawProgramIcon().image, icon.image);
    // Not a blank tile: the middle differs from the corner.
    EXPECT_NE(icon.image.pixel(16, 12), icon.image.pixel(0, 0));
    QImage laid;
    ASSERT_TRUE(laid.load(QStringLiteral(CALLWRIGHT_ICONS_DIR "/Scora.bmp"), "BMP"));
    // QImage's comparison also takes the pixel format into account, and a BMP may load in another
    // one, so the file's image is converted first.
    EXPECT_EQ(laid.convertToFormat(QImage::Format_RGB32), icon.image);
}

} // namespace
