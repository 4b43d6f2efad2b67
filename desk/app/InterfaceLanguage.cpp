#include "desk/app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

bool installInterfaceLanguage() {
    static const QString texts = QStringLiteral(":/i18n/desk.qm");
    if (!QFile::exists(texts))
        return false;
    // Lives as long as the program, as the installed translator must.
    static QTranslator translator;
    return translator.load(texts) && QCoreApplication::installTranslator(&translator);
}
