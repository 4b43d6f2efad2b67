#pragma once

// A desk machine for benchmarks: the Qt application (offscreen), a registry
// of its own with the link control registered and a remembered session, a
// working folder, the GUI thread's COM apartment, and hubsim serving a world.
// The remembered session makes a loaded desk log in, join the show and
// attach by itself.
//
// Lifetime: one per benchmark process, made at first use. Thread: the GUI thread.

#include "tests/hubsim/HubsimProcess.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <memory>

struct RememberedSession {
    const char* world;
    QString show;
    QString host;
    // "No Director" attaches as talent without a station.
    QString director = QStringLiteral("No Director");
};

class DeskMachine {
public:
    explicit DeskMachine(const RememberedSession& session);

    // The control registered and hubsim running.
    bool isReady() const;
    hubsim::test::HubsimProcess& server() { return *m_server; }

private:
    QTemporaryDir m_registry;
    QTemporaryDir m_folder;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<hubsim::test::HubsimProcess> m_server;
    bool m_registered = false;
};
