// Menus: the menu bar, Click of a parent menu before it drops down (with a
// wait that pumps inside it), check marks, shortcuts, separators, menu arrays
// and pop-up menus.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MessagePump.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace forms::testing {
namespace {

// The handlers leave a trace the tests can tell apart: chosen receives the bare index for
// mnuShowNames, 100 + index for mnuHybrid and 200 for mnuBGRColor, while opened counts completed
// Clicks of mnuConnection. A new handler needs a range of its own, or its entries would look like
// another menu's.
class MenuForm final : public Form {
public:
    MenuForm()
        : Form(QStringLiteral("frmScora"))
    {
        // Unloading runs from the highest index down to 1 and spares element 0, which design() put
        // into the submenu. Index 1 is thereby free again when the queued answer loads it, at the
        // second opening as at the first.
        mnuConnection.click = [this] {
            // RefreshShowList: empty the list, ask, and wait for the answer.
            for (int i = mnuShowNames.uBound(); i > 0; --i)
                mnuShowNames.unload(i);
            // The queued lambda holds a reference to this local. The wait below keeps the stack
            // frame alive until the lambda has run, so the wait must not go or get another way
            // out.
            bool listed = false;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&] {
                    mnuShowNames[0].setCaption(QStringLiteral("Morning : host1"));
                    mnuShowNames.load(1);
                    mnuShowNames[1].setCaption(QStringLiteral("Evening : host2"));
                    listed = true;
                },
                Qt::QueuedConnection);
            // Pumps inside the Click handler: the queued lambda gets its turn here, and the
            // handler resumes with the list filled.
            waitUntil([&] { return listed; });
            ++opened;
        };
        mnuShowNames.setHandler(&Menu::click, [this](int Index) { chosen.push_back(Index); });
        mnuHybrid.setHandler(&Menu::click, [this](int Index) { chosen.push_back(100 + Index); });
        mnuBGRColor.click = [this] { chosen.push_back(200); };
    }

    Menu mnuConnection{*this, QStringLiteral("mnuConnection")};
    Menu mnuConnectShow{*this, QStringLiteral("mnuConnectShow")};
    // Starts with element 0 alone; the others are loaded and unloaded while the form runs.
    ControlArray<Menu> mnuShowNames{*this, QStringLiteral("mnuShowNames"), 1};
    Menu mnuChangeShow{*this, QStringLiteral("mnuChangeShow")};
    Menu mnuOptions{*this, QStringLiteral("mnuOptions")};
    Menu mnuMode{*this, QStringLiteral("mnuMode")};
    ControlArray<Menu> mnuHybrid{*this, QStringLiteral("mnuHybrid"), 2};
    Menu mnuSep{*this, QStringLiteral("mnuSep")};
    Menu mnuResetSize{*this, QStringLiteral("mnuResetSize")};
    Menu mnuLineProps{*this, QStringLiteral("mnuLineProps")};
    Menu mnuBGRColor{*this, QStringLiteral("mnuBGRColor")};

    int opened = 0;
    std::vector<int> chosen;

protected:
    // The order of the lists given to setMenus and setItems is the order on the screen, and the
    // tests compare against it. Array elements loaded later are not named here; they take their
    // place after mnuShowNames[0].
    void design() override
    {
        setMenus({&mnuConnection, &mnuOptions, &mnuLineProps});
        mnuConnection.setCaption(QStringLiteral("&Connection"));
        mnuConnection.setItems({&mnuConnectShow, &mnuChangeShow});
        mnuConnectShow.setCaption(QStringLiteral("Connect Show"));
        mnuConnectShow.setItems({&mnuShowNames[0]});
        mnuChangeShow.setCaption(QStringLiteral("Change Show"));
        mnuOptions.setCaption(QStringLiteral("&Options"));
        mnuOptions.setItems({&mnuMode, &mnuSep, &mnuResetSize});
        mnuMode.setCaption(QStringLiteral("Mode"));
        mnuMode.setItems({&mnuHybrid[0], &mnuHybrid[1]});
        mnuHybrid[0].setCaption(QStringLiteral("2 Hybrids"));
        mnuHybrid[1].setCaption(QStringLiteral("4 Hybrids"));
        mnuSep.setCaption(QStringLiteral("-"));
        mnuResetSize.setCaption(QStringLiteral("Reset Size"));
        mnuResetSize.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
        mnuLineProps.setCaption(QStringLiteral("Line"));
        // Hidden in the menu bar, yet still part of the tree with its items, so popupMenu can show
        // it.
        mnuLineProps.setVisible(false);
        mnuLineProps.setItems({&mnuBGRColor});
        mnuBGRColor.setCaption(QStringLiteral("Background Color"));
    }
};

// Lists hidden actions too, since actions() does not filter by visibility; that is why "Line"
// appears among the menu bar's texts.
QStringList texts(const QWidget* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

class MenuTest : public FormsTest {
protected:
    // The form is built with the fixture, before this runs; load() follows the base set-up and
    // gives each test the finished menu tree without showing a window.
    void SetUp() override
    {
        FormsTest::SetUp();
        form.load();
    }
    MenuForm form;
};

TEST_F(MenuTest, theMenuBarHoldsTheTopLevelMenusInOrderAndTheTreeBelowThem)
{
    EXPECT_EQ(texts(form.menuBar()), (QStringList{QStringLiteral("&Connection"), QStringLiteral("&Options"),
                                                  QStringLiteral("Line")}));
    // Index 2 is mnuLineProps: its action exists in the bar and is merely invisible.
    EXPECT_FALSE(form.menuBar()->actions().at(2)->isVisible());
    EXPECT_EQ(texts(form.mnuOptions.submenu()),
              (QStringList{QStringLiteral("Mode"), QStringLiteral("-"), QStringLiteral("Reset Size")}));
    EXPECT_EQ(form.mnuResetSize.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
}

TEST_F(MenuTest, aShortcutKeyRunsTheItemsClick)
{
    int resets = 0;
    form.mnuResetSize.click = [&] { ++resets; };
    form.show();
    form.window()->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active. Activation is
    // asynchronous, so the key must wait for it; the test stops here if it never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    QTest::keyClick(form.window(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(resets, 1);
    // Disabling must silence the shortcut as well as the menu entry: the second key press leaves
    // the count at 1.
    form.mnuResetSize.setEnabled(false);
    QTest::keyClick(form.window(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(resets, 1);
}

TEST_F(MenuTest, aParentMenusClickRunsBeforeItsItemsShowAndMayWaitForThem)
{
    // Emitting the signal by hand stands for the opening of the menu, with nothing shown. The
    // handler runs inside the emit, its wait included, so the results can be checked on the next
    // line.
    emit form.mnuConnection.submenu()->aboutToShow();
    EXPECT_EQ(form.opened, 1);
    EXPECT_EQ(texts(form.mnuConnectShow.submenu()),
              (QStringList{QStringLiteral("Morning : host1"), QStringLiteral("Evening : host2")}));
    // The next opening lists afresh.
    emit form.mnuConnection.submenu()->aboutToShow();
    // The second opening begins with elements 0 and 1, unloads 1 and loads it again, which makes
    // two and not three.
    EXPECT_EQ(form.mnuShowNames.count(), 2);
    EXPECT_EQ(texts(form.mnuConnectShow.submenu()).size(), 2);
}

TEST_F(MenuTest, checkMarksAreTheMenusNotQts)
{
    form.mnuHybrid[0].setChecked(true);
    EXPECT_TRUE(form.mnuHybrid[0].action()->isChecked());
    // A checkable QAction flips its own mark when triggered. The mark must stay as setChecked left
    // it: item 0 remains checked, item 1 remains unchecked, and both Clicks still arrive as 100
    // and 101.
    form.mnuHybrid[0].action()->trigger();
    EXPECT_TRUE(form.mnuHybrid[0].isChecked());
    EXPECT_TRUE(form.mnuHybrid[0].action()->isChecked());
    form.mnuHybrid[1].action()->trigger();
    EXPECT_FALSE(form.mnuHybrid[1].action()->isChecked());
    EXPECT_EQ(form.chosen, (std::vector<int>{100, 101}));
}

TEST_F(MenuTest, aDisabledItemIsDisabledInTheMenu)
{
    form.mnuHybrid[1].setEnabled(false);
    EXPECT_FALSE(form.mnuHybrid[1].action()->isEnabled());
}

TEST_F(MenuTest, menuArrayElementsFollowTheElementBeforeThemAndGoAwayWhenUnloaded)
{
    form.mnuShowNames[0].setCaption(QStringLiteral("A"));
    // Index 2 is loaded before index 1, so position has to come from the index and not from the
    // order of loading: A, C first, then B between them.
    form.mnuShowNames.load(2);
    form.mnuShowNames[2].setCaption(QStringLiteral("C"));
    form.mnuShowNames.load(1);
    form.mnuShowNames[1].setCaption(QStringLiteral("B"));
    EXPECT_EQ(texts(form.mnuConnectShow.submenu()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    form.mnuShowNames.unload(1);
    EXPECT_EQ(texts(form.mnuConnectShow.submenu()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // Unloading 1 leaves a gap and does not renumber: the element now second in the menu still
    // reports index 2.
    form.mnuShowNames[2].action()->trigger();
    EXPECT_EQ(form.chosen, (std::vector<int>{2}));
}

TEST_F(MenuTest, aHiddenTopLevelMenuPopsUpAndItsChoiceRunsBeforePopupMenuReturns)
{
    // Scripted answer in place of a real pop-up: it checks which menu was asked for and names the
    // item to choose. The item's Click has run by the time popupMenu returns, so chosen is
    // complete on the line after the call.
    dialogs().answerPopupMenu([&](Menu& menu) {
        EXPECT_EQ(&menu, &form.mnuLineProps);
        return &form.mnuBGRColor;
    });
    form.popupMenu(form.mnuLineProps);
    EXPECT_EQ(form.chosen, (std::vector<int>{200}));
    EXPECT_EQ(form.opened, 0);
}

TEST_F(MenuTest, theRealPopUpShowsTheHiddenMenusItemsWithoutRaisingItsOwnClick)
{
    // Takes away the scripted presenter, so that popupMenu opens a real QMenu.
    setDialogPresenter(nullptr);
    int lineClicks = 0;
    form.mnuLineProps.click = [&] { ++lineClicks; };
    // popupMenu blocks while the menu is open, so the choice has to be queued beforehand; it runs
    // from the events processed while the menu shows.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            QMenu* shown = form.mnuLineProps.submenu();
            EXPECT_TRUE(shown->isVisible());
            shown->actions().front()->trigger();
            // Triggering an action from code does not close its menu. Without this call popupMenu
            // would go on waiting.
            shown->close();
        },
        Qt::QueuedConnection);
    form.popupMenu(form.mnuLineProps);
    EXPECT_EQ(form.chosen, (std::vector<int>{200}));
    EXPECT_EQ(lineClicks, 0);
}

} // namespace
} // namespace forms::testing
