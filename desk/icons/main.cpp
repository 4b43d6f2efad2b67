// icongen <icons folder>: draws the desk's pictures as BMP files. The same
// program always draws the same bytes, so the pictures are part of the build
// and never of the repository.
//
//   <folder>/<button>.bmp                        buttons and the connection status
//   <folder>/Scora.bmp                           the program's icon
//   <folder>/<profile>/<set><lamp>.bmp           the lamps of each screen profile

#include "desk/icons/ButtonPictures.h"
#include "desk/icons/LampPictures.h"
#include "desk/icons/ProgramIcon.h"

#include <QDir>
#include <QSize>
#include <QString>

#include <cstdio>

namespace {

struct LampSet {
    const char* folder;
    const char* setNumber;
    QSize size; // 645 x 465 twips at the profile's control scale
};

const LampSet lampSets[] = {
    {"640x480", "1", QSize(34, 25)},
    {"800x600", "2", QSize(43, 31)},
    {"1024x768", "3", QSize(43, 31)},
};

bool save(const QDir& folder, const QString& fileName, const QImage& image) {
    const QString path = folder.filePath(fileName);
    if (image.save(path, "BMP"))
        return true;
    std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen <icons folder>\n");
        return 2;
    }
    const QDir icons(QString::fromLocal8Bit(argv[1]));
    if (!icons.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = true;
    for (const auto& picture : icongen::drawButtonPictures())
        ok = save(icons, picture.name + QStringLiteral(".bmp"), picture.image) && ok;
    const auto icon = icongen::drawProgramIcon();
    ok = save(icons, icon.name + QStringLiteral(".bmp"), icon.image) && ok;
    for (const LampSet& set : lampSets) {
        const QDir folder(icons.filePath(QString::fromLatin1(set.folder)));
        if (!folder.mkpath(QStringLiteral(".")))
            return 1;
        for (const auto& picture : icongen::drawLampPictures(set.size))
            ok = save(folder, QString::fromLatin1(set.setNumber) + picture.name + ".bmp",
                      picture.image) &&
                 ok;
    }
    return ok ? 0 : 1;
}
