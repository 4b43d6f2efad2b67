#pragma once

// "Configure Heartbeat": the heartbeat on or off, its interval in whole
// seconds and the number of ticks it waits for the joined show's host before
// reconnecting. Save stores the three settings, gives the timer the new
// interval and starts it when the heartbeat is on, joined or not; the probe
// cycle itself is left where it is. Cancel changes nothing. Both sliders
// start at 1: an interval of 0 would stop the ticks and a retry count of 0
// would never reconnect. Modeless.
//
// Lifetime: owned by the main window. Thread: the GUI thread.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Slider.h"

#include <QCoreApplication>

struct DeskContext;

class frmHeartBeat final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(frmHeartBeat)

public:
    explicit frmHeartBeat(DeskContext& desk);
    ~frmHeartBeat() override;

    forms::OptionButton optEnable{*this, QStringLiteral("optEnable")};
    forms::OptionButton optDisable{*this, QStringLiteral("optDisable")};
    forms::Label lblInterval{*this, QStringLiteral("lblInterval")};
    forms::Slider sldrInterval{*this, QStringLiteral("sldrInterval")};
    forms::Label lblSec{*this, QStringLiteral("lblSec")};
    forms::Label lblSeconds{*this, QStringLiteral("lblSeconds")};
    forms::Label lblRetryCount{*this, QStringLiteral("lblRetryCount")};
    forms::Slider sldrRetry{*this, QStringLiteral("sldrRetry")};
    forms::Label lblRetries{*this, QStringLiteral("lblRetries")};
    forms::CommandButton cmdSave{*this, QStringLiteral("cmdSave")};
    forms::CommandButton cmdCancel{*this, QStringLiteral("cmdCancel")};

protected:
    void design() override;
    void onLoad() override;

private:
    void cmdSave_Click();

    DeskContext& m_desk;
};
