/*
 * Paints the line board's button faces and the two connection discs into plain images.
 * drawButtonPictures walks the table from buttonLooks, hands each row to drawButton, then adds the
 * discs from drawStatus. Both painters work from back to front (window colour, outline, body,
 * glyph), so each step covers part of the one before. Shading goes through shade and symbols
 * through drawGlyph, so a change to either alters the lamps too.
 */
#include "desk/icons/ButtonPictures.h"

#include "desk/icons/Palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace icongen {

namespace {

// Design sizes in pixels at 15 twips per pixel.
const QSize studioButton(63, 29); // 945 x 435 twips
const QSize lineButton(60, 26);   // 900 x 390 twips
const QSize statusPicture(23, 23);

enum class Press { Released, Pressed };

struct ButtonLook {
    const char* name;
    QSize size;
    QColor face;
    Glyph glyph;
    QColor glyphColor;
    Press press;
};

QImage drawButton(const ButtonLook& look) {
    QImage image(look.size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels and RGB32 has no transparency, so the corners outside
    // the rounded outline must be filled here.
    image.fill(windowBack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool pressed = look.press == Press::Pressed;
    // Half a pixel in on each side puts the 1 pixel pen on whole pixels instead of smearing it
    // over two.
    const QRectF outer = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = look.size.height() * 0.22;
    painter.setPen(QPen(QColor(50, 50, 50), 1));
    // This fills the whole outline; the face painted over it leaves just a rim in this colour.
    painter.setBrush(pressed ? shade(look.face, 0.45) : shade(look.face, 1.6));
    painter.drawRoundedRect(outer, radius, radius);

    // The bevel: light above and left when raised, dark there when sunk.
    const QRectF face = outer.adjusted(pressed ? 3 : 1.5, pressed ? 3 : 1.5, pressed ? -1.5 : -3,
                                       pressed ? -1.5 : -3);
    // Both insets take 4.5 pixels off each dimension, so pressing moves the face by 1.5 pixels
    // without resizing it: on a 63 x 29 button it stays 57.5 x 23.5.
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    // The pressed shades multiply: amber's red of 230 becomes 179 here, then 152 at the top edge
    // and 187 at the bottom.
    const QColor base = pressed ? shade(look.face, 0.78) : look.face;
    gradient.setColorAt(0, pressed ? shade(base, 0.85) : shade(base, 1.35));
    gradient.setColorAt(1, pressed ? shade(base, 1.1) : shade(base, 0.85));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius * 0.8, radius * 0.8);

    // Centred on the face, with a tenth of its height free above and below. The extra pixel adds
    // to the face's own 1.5, so a pressed glyph moves 2.5 pixels.
    const QRectF glyphBox =
        QRectF(face.center().x() - face.height() / 2 * 1.2, face.top() + face.height() * 0.1,
               face.height() * 1.2, face.height() * 0.8)
            .translated(pressed ? 1 : 0, pressed ? 1 : 0);
    drawGlyph(painter, look.glyph, glyphBox, look.glyphColor);
    return image;
}

// The disc spans 21 of the 23 pixels, which leaves room for its rim; the glyph gets the 17 x 17
// box inside it.
QImage drawStatus(const QColor& color, Glyph glyph) {
    QImage image(statusPicture, QImage::Format_RGB32);
    image.fill(windowBack);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(shade(color, 0.5), 1));
    painter.setBrush(color);
    painter.drawEllipse(disc);
    drawGlyph(painter, glyph, disc.adjusted(2, 2, -2, -2), QColor(255, 255, 255));
    return image;
}

const QColor white(255, 255, 255);
const QColor black(20, 20, 20);
const QColor greenFace(40, 165, 70);
const QColor amberFace(230, 150, 20);
const QColor redFace(200, 40, 40);
const QColor greyFace(150, 153, 158);
const QColor orangeFace(245, 120, 20);
const QColor darkFace(80, 82, 86);
const QColor dimRed(120, 40, 40);
const QColor brightRed(255, 30, 30);
const QColor yellowFace(235, 205, 30);

// The name is the picture's file name without ".bmp". ShowBoardWithoutCalls asks for busyall_1,
// record_1 and profane_1 by name, so renaming those rows means changing both places.
std::vector<ButtonLook> buttonLooks() {
    using enum Press;
    return {
        {"green_but_1", lineButton, greenFace, Glyph::None, white, Released},
        {"green_but_2", lineButton, greenFace, Glyph::None, white, Pressed},
        {"holdbut_1", studioButton, amberFace, Glyph::PauseBars, black, Released},
        {"holdbut_2", studioButton, amberFace, Glyph::PauseBars, black, Pressed},
        {"scrhold_1", studioButton, amberFace, Glyph::PadlockOpen, black, Released},
        {"scrhold_2", studioButton, amberFace, Glyph::PadlockOpen, black, Pressed},
        {"dropbut_1", studioButton, redFace, Glyph::Cross, white, Released},
        {"dropbut_2", studioButton, redFace, Glyph::Cross, white, Pressed},
        // Busy All: 1 off, 2 off and pressed, 3 on and pressed, 4 on.
        {"busyall_1", studioButton, greyFace, Glyph::Bars, black, Released},
        {"busyall_2", studioButton, greyFace, Glyph::Bars, black, Pressed},
        {"busyall_3", studioButton, orangeFace, Glyph::Bars, white, Pressed},
        {"busyall_4", studioButton, orangeFace, Glyph::Bars, white, Released},
        // Record: 1 unlit, 2 unlit and pressed, 3 lit, 4 lit and pressed.
        {"record_1", studioButton, darkFace, Glyph::Dot, dimRed, Released},
        {"record_2", studioButton, darkFace, Glyph::Dot, dimRed, Pressed},
        {"record_3", studioButton, darkFace, Glyph::Dot, brightRed, Released},
        {"record_4", studioButton, darkFace, Glyph::Dot, brightRed, Pressed},
        // Delay dump: 1 off, 2 on.
        {"profane_1", studioButton, greyFace, Glyph::Zigzag, black, Released},
        {"profane_2", studioButton, yellowFace, Glyph::Zigzag, redFace, Released},
        {"nextbut_1", studioButton, greenFace, Glyph::ArrowRight, white, Released},
        {"nextbut_2", studioButton, greenFace, Glyph::ArrowRight, white, Pressed},
        {"dial_1", studioButton, greyFace, Glyph::Keypad, black, Released},
        {"dial_2", studioButton, greyFace, Glyph::Keypad, black, Pressed},
    };
}

} // namespace

std::vector<NamedPicture> drawButtonPictures() {
    std::vector<NamedPicture> pictures;
    for (const ButtonLook& look : buttonLooks())
        pictures.push_back({QString::fromLatin1(look.name), drawButton(look)});
    pictures.push_back({QStringLiteral("NetOn"), drawStatus(QColor(30, 160, 60), Glyph::Link)});
    pictures.push_back(
        {QStringLiteral("NetOff"), drawStatus(QColor(200, 35, 35), Glyph::BrokenLink)});
    return pictures;
}

} // namespace icongen
