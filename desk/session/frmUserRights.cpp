/*
 * Lets an administrator edit the table of permission locks. design() lays out the check boxes in
 * four frames, each covering a range of table indexes; onLoad() fills the boxes from the table,
 * and cmdOK_Click() copies them back into the table and the settings store before it has the locks
 * applied. A box and its table entry are tied only by their shared index.
 */
#include "desk/session/frmUserRights.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/session/DeskContext.h"
#include "desk/session/DeskServices.h"
#include "desk/session/SettingsStore.h"
#include "desk/session/UserPermissions.h"
#include "desk/session/frmChangePassword.h"
#include "desk/state/DeskState.h"

namespace {

constexpr double FrameWidth = 3480;
constexpr double BoxHeight = 255;
constexpr double BoxPitch = 300;
constexpr double FramePadding = 360;

// Each frame holds the check boxes from..to of the permission table.
struct Group {
    forms::Frame& frame;
    int from;
    int to;
    double left;
    double top;
};

// Counts both ends of the range, one pitch per box, plus the padding: a group of one box is 300 +
// 360 = 660 high.
double frameHeight(const Group& group) {
    return (group.to - group.from + 1) * BoxPitch + FramePadding;
}

} // namespace

frmUserRights::frmUserRights(DeskContext& desk, frmChangePassword& changePassword)
    : forms::Form(QStringLiteral("frmUserRights"))
    , m_desk(desk)
    , m_changePassword(changePassword) {}

frmUserRights::~frmUserRights() = default;

void frmUserRights::design() {
    setCaption(QStringLiteral("Callwright 3.5"));
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setWidth(7515);
    setHeight(5580);

    fraServer.setCaption(tr("Server Menu"));
    fraConnection.setCaption(tr("Connection Menu"));
    fraOptions.setCaption(tr("Options Menu"));
    fraButtons.setCaption(tr("Control Buttons"));
    const Group server{fraServer, PermChooseServer, PermChooseServer, 120, 120};
    // Stacked on the frame above with a gap of 120, so its top is 120 + 660 + 120 = 900. A longer
    // range pushes the frames below it down, but the form's height is fixed and must be raised by
    // hand.
    const Group connection{fraConnection, PermConnectShow, PermHelmboard, 120,
                           server.top + frameHeight(server) + 120};
    const Group buttons{fraButtons, PermRecordButton, PermDropButtons, 120,
                        connection.top + frameHeight(connection) + 120};
    const Group options{fraOptions, PermMode, PermToggleScreen, 3720, 120};
    for (const Group& group : {server, connection, options, buttons}) {
        group.frame.move(group.left, group.top, FrameWidth, frameHeight(group));
        for (int index = group.from; index <= group.to; ++index) {
            chckPer[index].setContainer(group.frame);
            // Measured inside the frame, so each group starts again at 270; its third box sits at
            // 270 + 2 * 300 = 870.
            chckPer[index].move(180, 270 + (index - group.from) * BoxPitch, FrameWidth - 300,
                                BoxHeight);
        }
    }

    cmdChangePassword.setCaption(tr("Change Password"));
    cmdChangePassword.move(3720, 3720, 3480, 375);
    cmdOK.setCaption(tr("OK"));
    cmdOK.move(3720, 4320, 1575, 375);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(5625, 4320, 1575, 375);
    cmdCancel.setCancel(true);

    cmdChangePassword.click = [this] {
        m_changePassword.show(forms::ShowMode::Modeless);
    };
    cmdOK.click = [this] {
        cmdOK_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
}

void frmUserRights::onLoad() {
    const SessionState& session = m_desk.state.session;
    for (int index = 0; index < NamedPermissionCount; ++index) {
        const PermissionEntry& entry = session.PermissionTable[static_cast<std::size_t>(index)];
        // The name is also the key it is stored under, so only the caption is translated.
        chckPer[index].setCaption(tr(entry.Name.toLatin1().constData()));
        // A stored value that no check box can show is not a lock: shown cleared.
        const bool showable = entry.Locked >= 0 && entry.Locked <= 2;
        chckPer[index].setValue(showable ? entry.Locked : 0);
    }
    centreOnScreen(*this);
}

void frmUserRights::cmdOK_Click() {
    SessionState& session = m_desk.state.session;
    for (int index = 0; index < NamedPermissionCount; ++index) {
        PermissionEntry& entry = session.PermissionTable[static_cast<std::size_t>(index)];
        // An unshowable stored value such as 5 was loaded as 0, so OK overwrites it with 0 even if
        // the box was not touched.
        entry.Locked = chckPer[index].value();
        RegSaveDword(session.SettingsRoot, PermissionsKey, entry.Name, entry.Locked);
    }
    // Comes after the loop, when the whole table holds the new values.
    m_desk.services.ApplyPermissions();
    unload();
}
