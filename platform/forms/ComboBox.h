#pragma once

// A combo box: an editable text with a drop-down list (DropDownCombo) or a
// drop-down list only (DropDownList), chosen at design time.
//
// Click is raised when an entry is picked from the list and when code sets
// ListIndex to another entry; Change when the editable text changes, by the
// user or by code (Text, Clear). The box never completes or stores typed text
// by itself.

#include "platform/forms/Control.h"

#include <QStringList>

namespace forms {

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

class ComboBox final : public Control {
public:
    ComboBox(Form& form, QString name);
    ~ComboBox() override;

    // Design only.
    ComboStyle style() const;
    void setStyle(ComboStyle style);

    QString text() const;
    // A drop-down list takes only the text of one of its entries (error 383 otherwise).
    void setText(const QString& text);
    // Appends, or inserts at index (error 5 beyond the end).
    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    // Empties the list and the text.
    void clear();
    QString list(int index) const;
    int listCount() const;
    // -1 when no entry is selected; error 380 outside -1..ListCount-1.
    int listIndex() const;
    void setListIndex(int index);
    int selStart() const;
    void setSelStart(int start);

    Event<> change;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void applyColors() override;

private:
    void setTextRaisingChange(const QString& text);

    ComboStyle m_style = ComboStyle::DropDownCombo;
    QStringList m_items;
    QString m_text;
    int m_listIndex = -1;
    bool m_updating = false;
};

} // namespace forms
