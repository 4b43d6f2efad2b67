#pragma once

// A combo box: an editable text with a drop-down list (DropDownCombo) or a
// drop-down list only (DropDownList), chosen at design time.
//
// Click is raised when an entry is picked from the list and when code sets
// ListIndex to another entry; Change when the editable text changes, by the
// user or by code (Text, Clear). Clear empties the text as well as the list.
// The box never completes or stores typed text by itself.

#include "platform/forms/ListControl.h"

class QComboBox;

namespace forms {

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

class ComboBox final : public ListControl {
public:
    ComboBox(Form& form, QString name);
    ~ComboBox() override;

    // Design only.
    ComboStyle style() const;
    void setStyle(ComboStyle style);

    QString text() const;
    // A drop-down list takes only the text of one of its entries (error 383 otherwise).
    void setText(const QString& text);
    int selStart() const;
    void setSelStart(int start);

    Event<> change;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;
    void itemInserted(int at, const QString& item) override;
    void itemRemoved(int at) override;
    void itemsCleared() override;
    void listIndexChanged() override;

private:
    void setTextRaisingChange(const QString& text);
    // Puts the selection and the editable text back after the list changed.
    void restoreSelection(QComboBox& combo);

    ComboStyle m_style = ComboStyle::DropDownCombo;
    QString m_text;
    bool m_updating = false;
};

} // namespace forms
