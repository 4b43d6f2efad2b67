// A form's client area is its outer size less the frame its design assumed,
// whatever frame the window system draws round it. The ctest entry
// platform_forms_client_area_openbox runs these tests again under a real
// window manager, whose frame differs from the designed one.

#include "tests/platform/forms/FormsTest.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <functional>

namespace forms::testing {
namespace {

// A small dialog laid out like the desk's address dialogs: a label, a box and
// two buttons along the bottom, 120 twips above the client area's edge.
class AddressForm final : public Form {
public:
    explicit AddressForm(std::function<void(AddressForm&)> style)
        : Form(QStringLiteral("frmAddress"))
        , m_style(std::move(style))
    {
    }

    Menu mnuFile{*this, QStringLiteral("mnuFile")};
    Label Label1{*this, QStringLiteral("Label1")};
    TextBox txtAddress{*this, QStringLiteral("txtAddress")};
    CommandButton butConnect{*this, QStringLiteral("butConnect")};
    CommandButton butCancel{*this, QStringLiteral("butCancel")};

    int resizes = 0;
    bool designedByClientSize = false;

protected:
    void design() override
    {
        // First: the frame is settled by what design() sets after it.
        if (designedByClientSize)
            setClientSize(3885, 2340);
        setCaption(QStringLiteral("Form1"));
        m_style(*this);
        Label1.setCaption(QStringLiteral("Enter the address of the receiver"));
        Label1.move(120, 120, 3615, 735);
        txtAddress.setText(QStringLiteral("127.0.0.1"));
        txtAddress.move(120, 1080, 3615, 315);
        butConnect.setCaption(QStringLiteral("Connect"));
        butConnect.move(480, 1680, 1215, 495);
        butCancel.setCaption(QStringLiteral("Cancel"));
        butCancel.move(2160, 1680, 1215, 495);
    }
    void onResize() override { ++resizes; }

private:
    std::function<void(AddressForm&)> m_style;
};

// The client area every case designs: 3885 x 2340 twips, 259 x 156 pixels.
constexpr double ClientWidth = 3885;
constexpr double ClientHeight = 2340;
constexpr QSize ClientPixels(259, 156);

// Under a window manager the frame comes some time after the window is shown;
// the runner of the ctest entry says when there is one to wait for.
bool waitForTheWindowManagersFrame(QWidget& window, bool framed)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    if (!framed || qEnvironmentVariableIsEmpty("CALLWRIGHT_WINDOW_MANAGER"))
        return true;
    return QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 10000);
}

// One way to design the dialog: its style and the outer size it comes to.
struct Design {
    const char* form;
    std::function<void(AddressForm&)> style;
    double width; // outer, twips
    double height;
    bool framed = true; // a window manager draws a frame round it
};

class FormClientAreaTest : public FormsTest {
protected:
    // Shows the dialog sized by its outer size, or by its client size, and
    // checks the client area once the window system has framed the window.
    static void expectTheDesignedClientArea(const Design& design, bool byClientSize)
    {
        SCOPED_TRACE(design.form);
        SCOPED_TRACE(byClientSize ? "designed by its client size" : "designed by its outer size");
        AddressForm form(design.style);
        form.designedByClientSize = byClientSize;
        if (!byClientSize) {
            form.setWidth(design.width);
            form.setHeight(design.height);
        }
        form.show();
        QWidget& window = *form.window();
        ASSERT_TRUE(waitForTheWindowManagersFrame(window, design.framed));
        settle();
        SCOPED_TRACE(QStringLiteral("%1: window %2 x %3 in a frame of %4 x %5")
                         .arg(QGuiApplication::platformName())
                         .arg(window.width())
                         .arg(window.height())
                         .arg(window.frameGeometry().width())
                         .arg(window.frameGeometry().height())
                         .toStdString());

        const QWidget& client = *form.clientWidget();
        EXPECT_EQ(client.width(), ClientPixels.width());
        EXPECT_EQ(client.height(), ClientPixels.height());
        EXPECT_DOUBLE_EQ(form.scaleWidth(), ClientWidth);
        EXPECT_DOUBLE_EQ(form.scaleHeight(), ClientHeight);
        EXPECT_DOUBLE_EQ(form.width(), design.width);
        EXPECT_DOUBLE_EQ(form.height(), design.height);
        for (CommandButton* button : {&form.butConnect, &form.butCancel}) {
            const QRect place = button->widget()->geometry();
            EXPECT_TRUE(client.rect().contains(place))
                << button->name().toStdString() << " lies at " << place.y() << " to "
                << place.bottom() << " in a client area " << client.height() << " high";
        }
        form.unload();
        settle();
    }
};

TEST_F(FormClientAreaTest, theClientAreaIsTheOuterSizeLessTheDesignedFrameWhateverFrameIsDrawn)
{
    const auto noBoxes = [](Form& f) {
        f.setMinButton(false);
        f.setMaxButton(false);
    };
    // Frames at 15 twips per pixel: sizable 4 px, fixed 3 px, title bar 19 px,
    // tool-window title bar 16 px, menu bar 19 px.
    const Design designs[] = {
        {"fixed dialog",
         [&](AddressForm& f) {
             f.setBorderStyle(BorderStyle::FixedDialog);
             noBoxes(f);
         },
         ClientWidth + 90, ClientHeight + 375},
        {"sizable", [](AddressForm&) {}, ClientWidth + 120, ClientHeight + 405},
        {"fixed single with a menu",
         [](AddressForm& f) {
             f.setBorderStyle(BorderStyle::FixedSingle);
             f.setMenus({&f.mnuFile});
             f.mnuFile.setCaption(QStringLiteral("&File"));
         },
         ClientWidth + 90, ClientHeight + 375 + 285},
        {"fixed tool window",
         [](AddressForm& f) { f.setBorderStyle(BorderStyle::FixedToolWindow); },
         ClientWidth + 90, ClientHeight + 330},
        {"sizable tool window",
         [](AddressForm& f) { f.setBorderStyle(BorderStyle::SizableToolWindow); },
         ClientWidth + 120, ClientHeight + 360},
        {"fixed dialog without caption or control box",
         [&](AddressForm& f) {
             f.setBorderStyle(BorderStyle::FixedDialog);
             f.setCaption(QString());
             f.setControlBox(false);
             noBoxes(f);
         },
         ClientWidth + 90, ClientHeight + 90, false},
        {"no border", [](AddressForm& f) { f.setBorderStyle(BorderStyle::None); }, ClientWidth,
         ClientHeight, false},
    };
    for (const Design& design : designs) {
        expectTheDesignedClientArea(design, false);
        expectTheDesignedClientArea(design, true);
    }
}

TEST_F(FormClientAreaTest, aClientSizeSetOnALoadedFormSizesItAtOnce)
{
    AddressForm form([](AddressForm& f) { f.setBorderStyle(BorderStyle::FixedDialog); });
    form.show();
    form.resizes = 0;
    form.setClientSize(6000, 3000);
    EXPECT_EQ(form.resizes, 1);
    EXPECT_DOUBLE_EQ(form.scaleWidth(), 6000);
    EXPECT_DOUBLE_EQ(form.scaleHeight(), 3000);
    EXPECT_DOUBLE_EQ(form.width(), 6000 + 90);
    EXPECT_DOUBLE_EQ(form.height(), 3000 + 375);
}

TEST_F(FormClientAreaTest, aSizeTheUserGivesASizableFormIsItsClientAreaAndTheOuterSizeFollows)
{
    AddressForm form([](AddressForm&) {}); // sizable: 4 px borders, 19 px title bar
    form.setWidth(ClientWidth + 120);
    form.setHeight(ClientHeight + 405);
    form.show();
    form.resizes = 0;

    form.window()->resize(400, 300); // as the window manager does when the user drags the frame
    EXPECT_EQ(form.resizes, 1);
    EXPECT_DOUBLE_EQ(form.scaleWidth(), 400 * 15);
    EXPECT_DOUBLE_EQ(form.scaleHeight(), 300 * 15);
    EXPECT_DOUBLE_EQ(form.width(), (400 + 8) * 15);
    EXPECT_DOUBLE_EQ(form.height(), (300 + 27) * 15);

    // Back from maximised, the form has the size the user gave it.
    form.setWindowState(WindowState::Maximized);
    form.setWindowState(WindowState::Normal);
    EXPECT_DOUBLE_EQ(form.scaleWidth(), 400 * 15);
    EXPECT_DOUBLE_EQ(form.width(), (400 + 8) * 15);
}

TEST_F(FormClientAreaTest, withoutCaptionAndControlBoxTheTitleBarGoesAndTheClientAreaTakesItsPlace)
{
    AddressForm form([](AddressForm& f) {
        f.setBorderStyle(BorderStyle::FixedDialog);
        f.setControlBox(false);
    });
    form.setWidth(ClientWidth + 90);
    form.setHeight(ClientHeight + 375);
    form.show();
    EXPECT_DOUBLE_EQ(form.scaleHeight(), ClientHeight);
    EXPECT_TRUE(form.window()->windowFlags().testFlag(Qt::WindowTitleHint));

    form.resizes = 0;
    form.setCaption(QString());
    EXPECT_FALSE(form.window()->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_DOUBLE_EQ(form.height(), ClientHeight + 375) << "the outer size stays";
    EXPECT_DOUBLE_EQ(form.scaleHeight(), ClientHeight + 285);
    EXPECT_EQ(form.resizes, 1);

    form.setCaption(QStringLiteral("Receiver"));
    EXPECT_TRUE(form.window()->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_DOUBLE_EQ(form.scaleHeight(), ClientHeight);
    EXPECT_EQ(form.resizes, 2);
}

} // namespace
} // namespace forms::testing
