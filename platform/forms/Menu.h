#pragma once

// A menu item. A form lists its top-level menus (Form::setMenus) and each
// menu its items (setItems), in design(). An item with items of its own opens
// a submenu; its Click is raised when that submenu opens, before its items are
// shown, so the handler can change them (and may pump events while it waits).
// A leaf item raises Click when chosen. Caption "-" makes a separator; "&"
// marks the access key. A hidden top-level menu still pops up with
// Form::popupMenu.
//
// Menu control arrays: run-time elements are inserted after the element with
// the next lower index (ControlArray.h).
//
// Thread: the GUI thread.

#include "platform/forms/Event.h"
#include "platform/forms/FormObject.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include <initializer_list>
#include <vector>

namespace forms {

class Menu final : public FormObject {
public:
    Menu(Form& form, QString name);
    ~Menu() override;

    QString caption() const;
    void setCaption(const QString& caption);
    bool isChecked() const;
    void setChecked(bool checked);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);
    QKeySequence shortcut() const;
    void setShortcut(const QKeySequence& shortcut);

    // Design: the items of this menu, in order.
    void setItems(std::initializer_list<Menu*> items);
    const std::vector<Menu*>& items() const { return m_items; }
    Menu* parentMenu() const { return m_parent; }

    Event<> click;

    // --- used by the layer and tests ---
    // The submenu of a menu with items (null for a leaf or before loading).
    QMenu* submenu() const { return m_submenu.data(); }
    QAction* action() const { return m_action.data(); }
    // Runs the Click of this item as the user's choice does.
    void choose();
    // Pops the items up at a point of the screen and returns when the menu has
    // closed (this menu's own Click is not raised).
    void popup(const QPoint& globalPosition);

protected:
    void resetProperties() override;
    void realize() override;
    void unrealize() override;
    void copyAsArrayElement(const FormObject& first, const FormObject& previous) override;

private:
    void applyAction();
    QAction* actionBefore() const;
    void insertInto(QWidget* container);

    QString m_caption;
    bool m_checked = false;
    bool m_enabled = true;
    bool m_visible = true;
    QKeySequence m_shortcut;
    std::vector<Menu*> m_items;
    Menu* m_parent = nullptr;
    QPointer<QMenu> m_submenu;
    QPointer<QAction> m_action;
    bool m_poppingUp = false;
};

} // namespace forms
