#pragma once

// A list box. Click is raised when the user selects an entry and when code
// sets ListIndex to another entry.

#include "platform/forms/Control.h"

#include <QStringList>

namespace forms {

class ListBox final : public Control {
public:
    ListBox(Form& form, QString name);
    ~ListBox() override;

    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    void clear();
    QString list(int index) const;
    int listCount() const;
    int listIndex() const;
    void setListIndex(int index);
    // The selected entry's text, empty when none is selected.
    QString text() const;

protected:
    QWidget* createWidget(QWidget* parent) override;
    void resetKindProperties() override;
    void copyKindProperties(const Control& first) override;

private:
    void applySelection();

    QStringList m_items;
    int m_listIndex = -1;
    bool m_updating = false;
};

} // namespace forms
