#include "desk/session/frmStartShow.h"

#include "desk/session/CentreOnScreen.h"
#include "desk/session/DeskContext.h"
#include "desk/session/SessionDialogs.h"
#include "desk/session/ShowJoining.h"
#include "desk/state/DeskState.h"

namespace {

// The show is the one selected at the click: the command may run later, once
// an event handler of the link control is through, and the list may show
// another selection by then.
void startChosenShow(DeskContext& desk, const QString& selectedShow) {
    if (StartShow(desk, selectedShow))
        desk.dialogs.startShow.unload();
}

} // namespace

frmStartShow::frmStartShow(DeskContext& desk)
    : forms::Form(QStringLiteral("frmStartShow"))
    , m_desk(desk) {}

frmStartShow::~frmStartShow() = default;

void frmStartShow::design() {
    setCaption(tr("Change Show"));
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setWidth(4215);
    setHeight(3780);

    lblShows.setCaption(tr("Available Shows:"));
    lblShows.move(240, 120, 3615, 255);
    lstShows.move(240, 420, 3615, 1980);
    cmdStartShow.setCaption(tr("Start Show"));
    cmdStartShow.move(240, 2640, 1575, 495);
    cmdCancel.setCaption(tr("Cancel"));
    cmdCancel.move(2280, 2640, 1575, 495);
    cmdCancel.setCancel(true);

    cmdStartShow.click = [this] {
        cmdStartShow_Click();
    };
    cmdCancel.click = [this] {
        unload();
    };
}

void frmStartShow::onLoad() {
    const SessionState& session = m_desk.state.session;
    for (std::int32_t i = 0; i < session.ShowsForHostCount && i < ShowListSize; ++i)
        lstShows.addItem(session.ShowsForHost[static_cast<std::size_t>(i)]);
    centreOnScreen(*this);
}

void frmStartShow::cmdStartShow_Click() {
    RunSessionCommand(m_desk,
                      {&startChosenShow, lstShows.listIndex() >= 0 ? lstShows.text() : QString()});
}
