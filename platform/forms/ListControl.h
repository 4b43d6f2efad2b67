#pragma once

// What a list box and a combo box share: their entries and the selected one,
// with the run-time errors that AddItem, RemoveItem and ListIndex give. The
// entries live with the control, so they read back while no widget shows
// them; each kind shows every change in its own widget through the hooks.
//
// Click is raised when code sets ListIndex to another entry.
//
// Thread: the GUI thread.

#include "platform/forms/Control.h"

#include <QStringList>

namespace forms {

class ListControl : public Control {
public:
    ~ListControl() override;

    // Appends, or inserts at index (error 5 beyond the end).
    void addItem(const QString& item, int index = -1);
    // Error 5 outside 0..ListCount-1; removing the selected entry selects none.
    void removeItem(int index);
    void clear();
    // Empty outside 0..ListCount-1.
    QString list(int index) const;
    int listCount() const;
    // -1 when no entry is selected; error 380 outside -1..ListCount-1.
    int listIndex() const;
    void setListIndex(int index);

protected:
    ListControl(Form& form, QString name);

    const QStringList& items() const { return m_items; }
    // Empty outside 0..ListCount-1, as List.
    QString itemAt(int index) const;
    int selectedIndex() const { return m_listIndex; }
    // Takes the entry the user picked in the widget: no check, no event.
    void setSelectedIndex(int index) { m_listIndex = index; }

    void resetItems();
    void copyItems(const ListControl& first);

    // Show in the widget, if there is one, what just changed.
    virtual void itemInserted(int at, const QString& item) = 0;
    virtual void itemRemoved(int at) = 0;
    virtual void itemsCleared() = 0;
    // Runs before Click.
    virtual void listIndexChanged() = 0;

private:
    QStringList m_items;
    int m_listIndex = -1;
};

} // namespace forms
