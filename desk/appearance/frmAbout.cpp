#include "desk/appearance/frmAbout.h"

#include "desk/window/DesignPicture.h"

#include "platform/forms/App.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Screen.h"
#include "platform/win32/CodePage.h"

#include <QFileInfo>
#include <QProcess>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

namespace {

const QString SysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// The rights the tool's keys are opened with: all of the key's own.
constexpr REGSAM KeyAllRights = 0x2003F;
constexpr DWORD ValueBufferSize = 1024;

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using OpenKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// Starts the program of the command line, detached from the desk; false when
// it cannot be started.
bool runCommand(const QString& commandLine) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = forms::resolvePath(arguments.takeFirst());
    return QProcess::startDetached(program, arguments);
}

} // namespace

frmAbout::frmAbout()
    : forms::Form(QStringLiteral("frmAbout")) {}

frmAbout::~frmAbout() = default;

void frmAbout::design() {
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    // Designed by the client area, so that no frame eats the buttons, with room
    // under them.
    setClientSize(5640, 3330);

    picIcon.setBorderStyle(forms::ControlBorder::None);
    picIcon.setPicture(designPicture(QStringLiteral("Scora.bmp")));
    picIcon.move(240, 240, 540, 540);
    lblTitle.move(1050, 240, 3885, 480);
    lblTitle.setFontSize(12);
    lblTitle.setFontBold(true);
    lblVersion.move(1050, 780, 3885, 225);
    lblDescription.setCaption(
        tr("This application remote-controls the Helmboard stations and the studio units of an "
           "Orvane Hubline system for call-screening purposes."));
    lblDescription.move(1050, 1125, 3885, 690);
    // Two lines: the sentence is about one line wide and wider in some builds.
    lblPurpose.move(1050, 1830, 3885, 390);

    // An etched separator: grey over white.
    Line1.setBorderColor(forms::RGB(128, 128, 128));
    Line1.setX1(84);
    Line1.setX2(5309);
    Line1.setY1(2240);
    Line1.setY2(2240);
    Line2.setBorderColor(forms::RGB(255, 255, 255));
    Line2.setBorderWidth(2);
    Line2.setX1(98);
    Line2.setX2(5309);
    // Two pixels under the grey line: the white line's 2-pixel pen spreads
    // upwards as well and would cover the grey one a pixel above it.
    Line2.setY1(2270);
    Line2.setY2(2270);

    lblDisclaimer.move(255, 2400, 3105, 630);
    cmdOK.setCaption(tr("OK"));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdOK.move(4245, 2400, 1260, 345);
    cmdSysInfo.setCaption(tr("&System Info..."));
    // Wide enough for the longest translation of its caption.
    cmdSysInfo.move(3480, 2850, 2025, 345);

    cmdOK.click = [this] {
        unload();
    };
    cmdSysInfo.click = [this] {
        StartSysInfo();
    };
}

void frmAbout::onLoad() {
    const QString title = forms::App::title();
    setCaption(tr("About %1").arg(title));
    lblVersion.setCaption(tr("Version %1.%2.%3")
                              .arg(forms::App::major())
                              .arg(forms::App::minor())
                              .arg(forms::App::revision()));
    lblTitle.setCaption(title);
    lblPurpose.setCaption(tr("Screens the callers of broadcast talk shows from every desk of a "
                             "show."));
    move((forms::Screen::width() - width()) / 2, (forms::Screen::height() - height()) / 2);
}

void frmAbout::StartSysInfo() {
    QString command;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, SysInfoKey, QStringLiteral("PATH"), command)) {
        if (runCommand(command))
            return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, SysInfoLocationKey, QStringLiteral("MSINFO"),
                           command)) {
        const QString tool = forms::resolvePath(command + QStringLiteral("\\MSINFO32.EXE"));
        if (QFileInfo(tool).isFile() && QProcess::startDetached(tool, {}))
            return;
    }
    forms::MsgBox(tr("System Information Is Unavailable At This Time"),
                  forms::MsgBoxButtons::OkOnly);
}

bool frmAbout::GetKeyValue(HKEY KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) {
    HKEY handle = nullptr;
    const std::string keyName = win32::utf8ToAnsi(KeyName.toStdString());
    if (RegOpenKeyExA(KeyRoot, keyName.c_str(), 0, KeyAllRights, &handle) != ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    const OpenKey key(handle);
    std::array<BYTE, ValueBufferSize> buffer{};
    DWORD size = ValueBufferSize;
    DWORD type = REG_NONE;
    const std::string valueName = win32::utf8ToAnsi(SubKeyRef.toStdString());
    if (RegQueryValueExA(handle, valueName.c_str(), nullptr, &type, buffer.data(), &size) !=
        ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    std::string_view data(reinterpret_cast<const char*>(buffer.data()), size);
    if (!data.empty() && data.back() == '\0')
        data.remove_suffix(1);
    if (type == REG_SZ) {
        KeyVal = QString::fromStdString(win32::ansiToUtf8(data));
    } else if (type == REG_DWORD && size >= sizeof(DWORD)) {
        // Never read here; kept for a caller that asks for a number.
        DWORD number = 0;
        std::memcpy(&number, buffer.data(), sizeof number);
        KeyVal = QStringLiteral("&h") + QString::number(number, 16).toUpper();
    }
    return true;
}
