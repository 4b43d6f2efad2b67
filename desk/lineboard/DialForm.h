#pragma once

// The dial pad: a telephone keypad, a box for the number and Redial. Every
// key pressed on the keypad or typed into the box goes to the Hubline at once
// as one dial key, and the line last chosen (SelectedLine) is marked as an
// outgoing call. The pad keeps the last ten numbers for redialling.
//
// Modeless and without an owner: the main window works on while it is open.
// There is one at most; showing it while it is open brings the same window up.
// A number stays in the box until it is stored: when the pad closes, or when a
// line or drop button is accepted while it is open.
//
// Only dial characters ever reach the box or the Hubline: text pasted or
// dropped into the box keeps its digits, "*" and "#" and at most 30 of them,
// and Redial sends nothing else.
//
// Lifetime: owned by the main window; RedialNumbers lives as long as the
// desk, across closings of the pad. Thread: the GUI thread.

#include "desk/lineboard/DialPad.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QCoreApplication>

struct DeskContext;

class DialForm final : public forms::Form {
    Q_DECLARE_TR_FUNCTIONS(DialForm)

public:
    explicit DialForm(DeskContext& desk);
    ~DialForm() override;

    forms::Label lblPhoneNo{*this, QStringLiteral("lblPhoneNo")};
    forms::ComboBox PhoneNoCombo{*this, QStringLiteral("PhoneNoCombo")};
    forms::CommandButton RedialButton{*this, QStringLiteral("RedialButton")};
    // Index = the key's digit; 10 is "*", 11 is "#".
    forms::ControlArray<forms::CommandButton> PhButton{*this, QStringLiteral("PhButton"), 12};

    // True from the pad's load to its unload.
    bool DialPadOpen() const { return m_dialPadOpen; }
    const RedialList& RedialNumbers() const { return m_redialNumbers; }

    // The number in the box, if any, goes first in the redial list; the box
    // is emptied for the next number.
    void StoreNumber();

protected:
    void design() override;
    void onLoad() override;
    void onUnload(int& cancel) override;
    void onKeyDown(int& KeyCode, int Shift) override;

private:
    void designKeypad();
    void PhButton_Click(int Index);
    void PhoneNoCombo_KeyPress(int& KeyAscii);
    void PhoneNoCombo_Change();
    void RedialButton_Click();

    void sendDialKey(QChar key);
    void markSelectedLineOutgoing();
    void fillRedialList();
    void focusNumberEnd();

    DeskContext& m_desk;
    bool m_dialPadOpen = false;
    RedialList m_redialNumbers;
};
