/*
 * Runs a whole desk and bob's bare link in step, so that a test can post from either end and know
 * when the other has caught up. Both directions rely on order: a numbered marker is sent after the
 * texts of interest, and once it arrives, everything before it has arrived too. One counter
 * numbers bob's markers and another the desk's. joinWithOtherDesk has to run before the posting
 * and reading helpers, because it creates the link they use.
 */
#include "tests/desk/callerdata/CallerDataTest.h"

#include "desk/callerdata/CallerTextPost.h"

#include <QFile>

namespace callerdata_testing {

void CallerDataTest::SetUp() {
    DeskTest::SetUp();
    startServer();
    storeLogToFile();
    storeNumber(QStringLiteral("SaveReminderEnable"), 1);
    loadDesk();
}

void CallerDataTest::joinWithOtherDesk() {
    other = secondDesk("HOST1", "Morning Talk", "bob smith", "bpw");
    connectAndJoin(QStringLiteral("HOST1"), QStringLiteral("Morning Talk"),
                   desk_testing::AttachAs::Talent);
    // The full update that follows the attach reports every line, each idle
    // line closing a call that is not there; the tests start after it.
    ASSERT_TRUE(fullUpdateHandled()) << "the full update did not come";
    // The join line: bob's desk has seen everything the joining posted.
    for (int read = 0; read < 50; ++read) {
        // Other messages may reach bob ahead of the join line, so they are read and dropped; the
        // bound of 50 turns a join line that never comes into a failure instead of an endless
        // loop.
        const auto message = other->next();
        ASSERT_TRUE(message) << "no join line";
        if (hubsim::test::summary(*message).find("<b>Hi. I have joined the Show.") !=
            std::string::npos)
            return;
    }
    FAIL() << "no join line";
}

void CallerDataTest::postFromOther(int type, int line, const std::string& text) {
    ASSERT_TRUE(other->send(hubsim::RequestId::PostText,
                            {{"SSN_", 0}, {"TTYP", type}, {"LINE", line}, {"TEXT", text}}));
}

void CallerDataTest::chatFromOther(const std::string& body) {
    // The literal is split because a hex escape takes in every hex digit after it: "\x020" would
    // be one character, not \x02 followed by 0.
    postFromOther(4, 0,
                  "bob smith\x02"
                  "0\x02"
                  "0\x03" +
                      body);
}

void CallerDataTest::syncWithOther() {
    // A fresh number for each call keeps the wait honest: a record still holding "sync 1" cannot
    // satisfy the wait for "sync 2".
    const std::string mark = "sync " + std::to_string(++m_syncCount);
    postFromOther(3, 23, mark);
    ASSERT_TRUE(pumpUntil([&] { return record(23).Phone == QString::fromStdString(mark); }))
        << "the desk did not hear from the other desk";
}

std::vector<std::string> CallerDataTest::postedToOther() {
    const std::string mark = "marker " + std::to_string(++m_markerCount);
    PostDeskText(desk().Scora(), 99, 0, QString::fromStdString(mark));
    std::vector<std::string> texts;
    for (;;) {
        std::string text;
        const bool received = pumpUntil([&] {
            // The wait on bob's link is kept to 10 ms so that the desk is pumped between reads and
            // can send what it still has to post.
            auto message = other->next(std::chrono::milliseconds(10));
            if (message)
                text = hubsim::test::summary(*message);
            return static_cast<bool>(message);
        });
        if (!received) {
            ADD_FAILURE() << "the marker did not arrive";
            return texts;
        }
        // The marker is tested first, since it also starts with "21 " and would otherwise be
        // collected as a text.
        if (text == "21 T99 L0 '" + mark + "'")
            return texts;
        if (text.rfind("21 ", 0) == 0)
            texts.push_back(text);
    }
}

QStringList CallerDataTest::logLines() {
    logMessages(); // commits what the logger holds
    QFile file(workingFolder() + QStringLiteral("/ScoraSysLogs/20240314.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    // The message is the last tab-separated field, without the carriage return: "a\tb\tText\r"
    // gives "Text". A newline at the end of the file leaves an empty last entry.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (!fields.isEmpty())
            messages
                << QString::fromLatin1(fields.last()).chopped(fields.last().endsWith('\r') ? 1 : 0);
    }
    return messages;
}

} // namespace callerdata_testing
