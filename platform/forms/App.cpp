/*
 * Serves facts about the running program from two sources: folder, file name and arguments are
 * asked of QCoreApplication at each call, while title and version live in one shared record that
 * the setters fill.
 */
#include "platform/forms/App.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace forms {

namespace {

struct AppState {
    QString title;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

AppState& state()
{
    // Built on first use, so the version reads 0, 0, 0 until setVersion runs.
    static AppState appState;
    return appState;
}

} // namespace

QString App::path()
{
    return QCoreApplication::applicationDirPath();
}

QString App::exeName()
{
    // Only the last suffix is cut: "desk.v2.exe" gives "desk.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString App::title()
{
    // An empty title counts as none, so setting one brings the file name back.
    if (state().title.isEmpty())
        return exeName();
    return state().title;
}

void App::setTitle(const QString& title)
{
    state().title = title;
}

int App::major()
{
    return state().major;
}

int App::minor()
{
    return state().minor;
}

int App::revision()
{
    return state().revision;
}

void App::setVersion(int major, int minor, int revision)
{
    state().major = major;
    state().minor = minor;
    state().revision = revision;
}

QString App::commandLine()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(QLatin1Char(' '));
}

} // namespace forms
