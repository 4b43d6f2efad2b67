#pragma once

// A list box. Click is raised when the user selects an entry and when code
// sets ListIndex to another entry.

#include "platform/forms/ListControl.h"

namespace forms {

class ListBox final : public ListControl {
public:
    ListBox(Form& form, QString name);
    ~ListBox() override;

    // The selected entry's text, empty when none is selected.
    QString text() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;
    void itemInserted(int at, const QString& item) override;
    void itemRemoved(int at) override;
    void itemsCleared() override;
    void listIndexChanged() override;

private:
    void applySelection();

    bool m_updating = false;
};

} // namespace forms
