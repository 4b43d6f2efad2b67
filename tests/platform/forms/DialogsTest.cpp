// Message boxes and common dialogs: the scripted seam and the Qt dialogs.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/QtDialogPresenter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace forms::testing {
namespace {

// The tests cover dialogs at two levels. Most queue answers on the scripted presenter from
// dialogs(), then call MsgBox() or a form's dialog and check what was asked and returned; the
// answers must be queued before the dialog opens. The others call a QtDialogPresenter directly,
// and since that call blocks until the dialog closes, whenModalShows() is armed first to act on
// the real widget from inside the dialog's own event loop. pumpUntil() runs events where a test
// has to wait for queued calls.
class ViewerForm final : public Form {
public:
    ViewerForm()
        : Form(QStringLiteral("CallerDataViewer"))
    {
    }
    CommonDialog CD{*this, QStringLiteral("CD")};
    CommonDialog CDF{*this, QStringLiteral("CDF")};
};

// Runs action on the next modal widget that Qt shows.
void whenModalShows(std::function<void(QWidget&)> action)
{
    // Returns at once; the timer fires later, in the loop the modal dialog runs. Callers capture
    // locals by reference in action, so the dialog must open and close before those locals go out
    // of scope.
    auto* poll = new QTimer(QApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Qt can name a modal widget before it is on screen, so the timer keeps polling until it
        // is visible too.
        if (modal == nullptr || !modal->isVisible())
            return;
        // Stopped before action runs, so an action that handles events itself cannot be started a
        // second time.
        poll->stop();
        // Deletion is deferred because the timer is still delivering its timeout, and the running
        // lambda belongs to that connection.
        poll->deleteLater();
        action(*modal);
    });
    poll->start(1);
}

// Handles events until condition holds, for at most five seconds.
bool pumpUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(5000);
    // Wakes the wait, which would otherwise sleep until the next event.
    QTimer wake;
    // With a tick every 20 ms the loop rechecks the condition and the deadline even when nothing
    // else happens.
    wake.start(20);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Asked once more after the loop, so a condition that came true during the last wait counts
    // even past the deadline. It must therefore bear being evaluated repeatedly.
    return condition();
}

class DialogsTest : public FormsTest {};

TEST_F(DialogsTest, aMessageBoxWithoutTitleTakesTheApplicationTitle)
{
    // Answers are used in the order they are queued: Yes goes to the first box, Cancel to the
    // second.
    dialogs().answerMessageBox(MsgBoxResult::Yes);
    dialogs().answerMessageBox(MsgBoxResult::Cancel);
    EXPECT_EQ(MsgBox(QStringLiteral("Do you want to save current settings?"), MsgBoxButtons::YesNo,
                     MsgBoxIcon::None, QStringLiteral("Save Settings")),
              MsgBoxResult::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("Changes?"), MsgBoxButtons::YesNoCancel), MsgBoxResult::Cancel);
    ASSERT_EQ(dialogs().messageBoxes().size(), 2u);
    EXPECT_EQ(dialogs().messageBoxes()[0].title, QStringLiteral("Save Settings"));
    // The second call gave no title, so the recorded request carries the application's.
    EXPECT_EQ(dialogs().messageBoxes()[1].title, QStringLiteral("Callwright 3.5"));
    EXPECT_EQ(dialogs().messageBoxes()[1].buttons, MsgBoxButtons::YesNoCancel);
}

TEST_F(DialogsTest, aModalDialogCountsAsOpenExactlyWhileItIsShown)
{
    ViewerForm form;
    std::vector<bool> openWhileShown;
    // The answers are queued in the order the dialogs will open: the first box, the modal form,
    // the box nested in it, the common dialog.
    dialogs().answerMessageBox([&](const MsgBoxRequest&) {
        openWhileShown.push_back(isModalDialogOpen());
        return MsgBoxResult::Ok;
    });
    dialogs().answerModal([&](Form& shown) {
        openWhileShown.push_back(isModalDialogOpen());
        // A box over a modal form: both open, and the form still open after it.
        MsgBox(QStringLiteral("Nested"));
        openWhileShown.push_back(isModalDialogOpen());
        // Hiding the form ends its modal show(), so the call below returns.
        shown.hide();
    });
    dialogs().answerMessageBox([&](const MsgBoxRequest&) {
        openWhileShown.push_back(isModalDialogOpen());
        return MsgBoxResult::Ok;
    });
    dialogs().answerCommonDialog([&](CommonDialog&, CommonDialogAction) {
        openWhileShown.push_back(isModalDialogOpen());
        // False stands for a cancelled dialog. CancelError has not been set on this control, so
        // showOpen() returns without raising.
        return false;
    });

    EXPECT_FALSE(isModalDialogOpen());
    MsgBox(QStringLiteral("Link to server is down!"));
    form.show(ShowMode::Modal);
    form.CD.showOpen();

    // One entry from the first box, three around and inside the nested one, one from the common
    // dialog: 1 + 3 + 1 = 5. Comparing whole vectors also catches an answer that was never called.
    EXPECT_EQ(openWhileShown, std::vector<bool>(5, true));
    EXPECT_FALSE(isModalDialogOpen());
}

// A box opened by a queued call (as the link control's reports open theirs)
// runs its loop inside the delivery of that call: the calls queued behind it
// before it was delivered (the desk's next link events) run while it is open.
TEST_F(DialogsTest, theCallsQueuedBehindTheOneThatOpensABoxRunWhileItIsOpen)
{
    QObject* const application = QApplication::instance();
    bool behindRan = false;
    bool ranWhileOpen = false;
    dialogs().answerMessageBox([&](const MsgBoxRequest&) {
        // The scripted answer runs events itself, standing in for the loop of a real box. It ends
        // as soon as the call queued behind has run.
        ranWhileOpen = pumpUntil([&] { return behindRan; });
        return MsgBoxResult::Ok;
    });
    bool boxClosed = false;
    // Queued, so the box opens while an event is being delivered and not directly from the test.
    // The second call is queued before either is delivered, which puts it behind this one.
    QMetaObject::invokeMethod(
        application,
        [&] {
            MsgBox(QStringLiteral("Message index is not recognized!"));
            boxClosed = true;
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(application, [&] { behindRan = true; }, Qt::QueuedConnection);

    // If the call behind never ran, the inner wait would use up this one's five seconds as well.
    // The box would still close and the final check in pumpUntil() would see it, so the failure
    // would show in the next line.
    ASSERT_TRUE(pumpUntil([&] { return boxClosed; }));
    EXPECT_TRUE(ranWhileOpen);
}

TEST_F(DialogsTest, theQtMessageBoxShowsTheRequestAndReturnsTheChosenButton)
{
    // Called directly, past the scripted presenter, so real Qt dialogs open.
    QtDialogPresenter qt;
    struct Case {
        MsgBoxButtons buttons;
        QMessageBox::StandardButton press;
        MsgBoxResult result;
    };
    // Each button pressed must belong to its set, because button() returns null for one the box
    // does not have.
    const Case cases[] = {
        {MsgBoxButtons::OkOnly, QMessageBox::Ok, MsgBoxResult::Ok},
        {MsgBoxButtons::YesNo, QMessageBox::No, MsgBoxResult::No},
        {MsgBoxButtons::YesNoCancel, QMessageBox::Yes, MsgBoxResult::Yes},
        {MsgBoxButtons::YesNoCancel, QMessageBox::Cancel, MsgBoxResult::Cancel},
    };
    for (const Case& c : cases) {
        QString title;
        QString text;
        bool systemModal = false;
        // Armed before messageBox(), which does not return until a button is clicked. The texts
        // are copied out here because they are checked only after the call has returned.
        whenModalShows([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            title = box.windowTitle();
            text = box.text();
            // The request asks for system modality, which shows in Qt as the flag that keeps the
            // window on top.
            systemModal = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box.button(c.press)->click();
        });
        const MsgBoxResult result =
            qt.messageBox(MsgBoxRequest{QStringLiteral("Link to server is down!"), c.buttons, MsgBoxIcon::Critical,
                                        QStringLiteral("Callwright 3.5"), MsgBoxModality::System});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, QStringLiteral("Callwright 3.5"));
        EXPECT_EQ(text, QStringLiteral("Link to server is down!"));
        EXPECT_TRUE(systemModal);
    }
}

// Prompts carry texts from the server and other desks, which may look like markup.
TEST_F(DialogsTest, theQtMessageBoxShowsItsPromptAsPlainText)
{
    QtDialogPresenter qt;
    // Starts as AutoText, the default of QMessageBox, under which Qt may render a prompt like the
    // one below as rich text.
    Qt::TextFormat format = Qt::AutoText;
    whenModalShows([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        format = box.textFormat();
        box.button(QMessageBox::Ok)->click();
    });
    qt.messageBox(MsgBoxRequest{QStringLiteral("<b>Show</b> refused : 4001"), MsgBoxButtons::OkOnly,
                                MsgBoxIcon::Critical, QStringLiteral("Callwright 3.5")});
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(DialogsTest, filtersSplitIntoDescriptionsAndPatterns)
{
    // Descriptions and patterns alternate between the bars. The closing bar adds no fourth entry,
    // and a semicolon splits one entry into several patterns.
    const auto filters =
        parseFilter(QStringLiteral("All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Pictures|*.bmp;*.gif|"));
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(filters[0].patterns, QStringList{QStringLiteral("*.*")});
    EXPECT_EQ(filters[2].patterns, (QStringList{QStringLiteral("*.bmp"), QStringLiteral("*.gif")}));
    EXPECT_TRUE(parseFilter(QString()).empty());
}

TEST_F(DialogsTest, aCancelledDialogRaises32755WithCancelErrorAndKeepsItsValues)
{
    ViewerForm form;
    form.CD.setFileName(QStringLiteral("C:\\logs\\calls.mdb"));
    form.CD.setCancelError(true);
    dialogs().cancelCommonDialog();
    try {
        form.CD.showOpen();
        // Reached only if showOpen() returns normally; FAIL() then leaves the test.
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::CancelSelected);
        EXPECT_EQ(error.description(), QStringLiteral("Cancel was selected."));
    }
    EXPECT_EQ(form.CD.fileName(), QStringLiteral("C:\\logs\\calls.mdb"));

    // The same cancel without CancelError: the call returns quietly, and the file name is still
    // the one set before.
    form.CD.setCancelError(false);
    dialogs().cancelCommonDialog();
    form.CD.showOpen();
    EXPECT_EQ(form.CD.fileName(), QStringLiteral("C:\\logs\\calls.mdb"));
    // The title is the part of the name after the last backslash.
    EXPECT_EQ(form.CD.fileTitle(), QStringLiteral("calls.mdb"));
}

TEST_F(DialogsTest, aDialogKeepsItsLastValuesBetweenUses)
{
    ViewerForm form;
    form.CDF.setFontName(QStringLiteral("Times New Roman"));
    form.CDF.setFontSize(9.75f);
    dialogs().answerCommonDialog([](CommonDialog& dialog, CommonDialogAction action) {
        EXPECT_EQ(action, CommonDialogAction::Font);
        EXPECT_EQ(dialog.fontName(), QStringLiteral("Times New Roman"));
        dialog.setFontName(QStringLiteral("Arial"));
        dialog.setFontBold(true);
        // True accepts the dialog, so the name and weight set above must be on the control when it
        // opens again.
        return true;
    });
    form.CDF.showFont();
    dialogs().answerCommonDialog([](CommonDialog& dialog, CommonDialogAction) {
        EXPECT_EQ(dialog.fontName(), QStringLiteral("Arial"));
        EXPECT_TRUE(dialog.fontBold());
        // The first use did not touch the size. 9.75 has an exact float value, so plain equality
        // holds.
        EXPECT_EQ(dialog.fontSize(), 9.75f);
        return false;
    });
    form.CDF.showFont();
}

TEST_F(DialogsTest, theQtOpenDialogTakesATypedNewNameAndReportsTheFilterChosen)
{
    QTemporaryDir folder;
    ViewerForm form;
    form.CD.setFilter(QStringLiteral("All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|"));
    // The index counts from one: 2 selects the Access entry, the second pair in the filter.
    form.CD.setFilterIndex(2);
    form.CD.setFlags(0x88804);
    form.CD.setDialogTitle(QStringLiteral("Open"));
    form.CD.setInitDir(folder.path());
    QString shownTitle;
    QString shownFilter;
    whenModalShows([&](QWidget& modal) {
        auto& files = dynamic_cast<QFileDialog&>(modal);
        shownTitle = files.windowTitle();
        shownFilter = files.selectedNameFilter();
        // Finds the name field among the dialog's child widgets, which needs Qt's own file dialog,
        // not a native one. The bare name is resolved against the initial folder, where no such
        // file exists.
        files.findChild<QLineEdit*>()->setText(QStringLiteral("new.mdb"));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's version still runs.
        static_cast<QDialog&>(files).accept();
    });
    QtDialogPresenter qt;
    EXPECT_TRUE(qt.commonDialog(form.CD, CommonDialogAction::Open));
    EXPECT_EQ(shownTitle, QStringLiteral("Open"));
    EXPECT_EQ(shownFilter, QStringLiteral("Access Database Files (*.mdb)"));
    EXPECT_EQ(form.CD.fileName(), folder.filePath(QStringLiteral("new.mdb")));
    EXPECT_EQ(form.CD.fileTitle(), QStringLiteral("new.mdb"));
    EXPECT_EQ(form.CD.filterIndex(), 2);
}

TEST_F(DialogsTest, theQtFontDialogReturnsTheSeedWithEffectsAndKeepsASubstitutedName)
{
    ViewerForm form;
    form.CDF.setFontName(QStringLiteral("Arial"));
    form.CDF.setFontSize(12);
    form.CDF.setFontItalic(true);
    form.CDF.setColor(RGB(255, 0, 0));
    // CF_EFFECTS is the Windows flag under which a font dialog also deals with effects and colour.
    form.CDF.setFlags(cdl::CF_SCREENFONTS | cdl::CF_EFFECTS);
    whenModalShows([](QWidget& modal) {
        // Only direct children are searched, to get the dialog's own button box. OK is pressed
        // with nothing changed, so the result should equal the seed.
        modal.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    QtDialogPresenter qt;
    EXPECT_TRUE(qt.commonDialog(form.CDF, CommonDialogAction::Font));
    // The machine may lack Arial and show another family in its place; the name that was set must
    // come back all the same.
    EXPECT_EQ(form.CDF.fontName(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(form.CDF.fontSize(), 12);
    EXPECT_TRUE(form.CDF.fontItalic());
    EXPECT_EQ(form.CDF.color(), RGB(255, 0, 0));
}

TEST_F(DialogsTest, theQtColourDialogCancelledLeavesTheSeed)
{
    ViewerForm form;
    form.CD.setColor(RGB(237, 239, 239));
    whenModalShows([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    QtDialogPresenter qt;
    // False reports the cancel, and the colour set before the call must not be overwritten.
    EXPECT_FALSE(qt.commonDialog(form.CD, CommonDialogAction::Color));
    EXPECT_EQ(form.CD.color(), RGB(237, 239, 239));
}

} // namespace
} // namespace forms::testing
