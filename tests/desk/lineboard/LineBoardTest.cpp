#include "tests/desk/lineboard/LineBoardTest.h"

#include <QFileInfo>

namespace desk_testing {

const char* const kLineBoardWorld = R"(
user alice apw
host HOST1
show HOST1 "Morning Talk" lines=12 hybrids=4 active=1
station HOST1 "Morning Talk" "Desk A" producer
show HOST1 "Late Night" lines=24 hybrids=2 active=1
station HOST1 "Late Night" "Desk B" producer
)";

void LineBoardTest::SetUp() {
    DeskTest::SetUp();
    startServer(kLineBoardWorld);
    storeLogToFile();
    // No save prompt at the end.
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    loadDesk();
}

void LineBoardTest::joinMorningTalk() {
    join(QStringLiteral("Morning Talk"), QStringLiteral("Desk A"));
}

void LineBoardTest::joinLateNight() {
    join(QStringLiteral("Late Night"), QStringLiteral("Desk B"));
}

void LineBoardTest::join(const QString& show, const QString& station) {
    m_show = "\"" + show.toStdString() + "\"";
    connectAndJoin(QStringLiteral("HOST1"), show, AttachAs::Station, station);
    // The full update that follows the attach is handled before the test
    // starts. The desk's request for it and the test's probe reach the server
    // on two connections, in either order.
    deliver({});
    ASSERT_TRUE(fullUpdateHandled());
}

void LineBoardTest::lineState(int line, int column, const std::string& state, int elapsed) {
    serverCommand("state HOST1 " + m_show + " " + std::to_string(line) + " " +
                  std::to_string(column) + " " + state + " " + std::to_string(elapsed));
    deliver({});
}

void LineBoardTest::ring(int line, const std::string& callerId) {
    serverCommand("ring HOST1 " + m_show + " " + std::to_string(line) +
                  (callerId.empty() ? std::string() : " " + callerId));
    deliver({});
}

QString LineBoardTest::pictureName(const forms::Image& image) {
    return QFileInfo(QString(image.picture().path()).replace(QLatin1Char('\\'), QLatin1Char('/')))
        .fileName();
}

QString LineBoardTest::lampName(const char* name) {
    return desk().state.layout.IconSetNumber + QLatin1String(name);
}

} // namespace desk_testing
