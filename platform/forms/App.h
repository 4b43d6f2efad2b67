#pragma once

// The App object: the program's folder, its title and version, and the
// command line. The desk sets the title and version once at start-up.
//
// Thread: the GUI thread.

#include <QString>

namespace forms {

class App {
public:
    // The folder of the running program, without a trailing separator.
    static QString path();
    // The program's file name without its folder.
    static QString exeName();

    // Caption of message boxes that carry no title of their own.
    static QString title();
    static void setTitle(const QString& title);

    static int major();
    static int minor();
    static int revision();
    static void setVersion(int major, int minor, int revision);

    // The arguments after the program's name, joined by blanks ("24").
    static QString commandLine();
};

} // namespace forms
