#pragma once

// A filter of the window system's events as the toolkit reads them, before
// they turn into the toolkit's events: on the running application for as
// long as it lives, a child of the application, which deletes it at its end.
// Thread: the GUI thread.

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

namespace forms {

class ApplicationNativeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ApplicationNativeFilter(QCoreApplication& application)
        : QObject(&application)
    {
        application.installNativeEventFilter(this);
    }
    ~ApplicationNativeFilter() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    ApplicationNativeFilter(const ApplicationNativeFilter&) = delete;
    ApplicationNativeFilter& operator=(const ApplicationNativeFilter&) = delete;
};

} // namespace forms
