/*
 * Turns a tree of menu items into Qt actions and submenus and keeps them in step with the stored
 * properties. Setters write a member and call applyAction, which does nothing until an action
 * exists, so properties may be set before or after realize. realize puts an item into its parent's
 * submenu or the form's menu bar and then goes on to its items. Parent and items point at each
 * other with raw pointers, so setItems, the destructor and copyAsArrayElement work on both ends of
 * the link.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/forms/UnhandledError.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace forms {

Menu::Menu(Form& form, QString name)
    : FormObject(form, std::move(name))
{
}

Menu::~Menu()
{
    // The Qt objects outlive this call because they are deleted later, and their handlers capture
    // this; unrealize cuts those connections first.
    Menu::unrealize();
    for (Menu* item : m_items) {
        // An item that another menu's setItems has taken over in the meantime keeps that parent.
        if (item->m_parent == this)
            item->m_parent = nullptr;
    }
    if (m_parent != nullptr)
        std::erase(m_parent->m_items, this);
}

QString Menu::caption() const
{
    touch();
    return m_caption;
}

void Menu::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    applyAction();
}

bool Menu::isChecked() const
{
    touch();
    return m_checked;
}

void Menu::setChecked(bool checked)
{
    touch();
    m_checked = checked;
    applyAction();
}

bool Menu::isEnabled() const
{
    touch();
    return m_enabled;
}

void Menu::setEnabled(bool enabled)
{
    touch();
    m_enabled = enabled;
    applyAction();
}

bool Menu::isVisible() const
{
    touch();
    return m_visible;
}

void Menu::setVisible(bool visible)
{
    touch();
    m_visible = visible;
    applyAction();
}

QKeySequence Menu::shortcut() const
{
    touch();
    return m_shortcut;
}

void Menu::setShortcut(const QKeySequence& shortcut)
{
    touch();
    m_shortcut = shortcut;
    applyAction();
}

void Menu::setItems(std::initializer_list<Menu*> items)
{
    touch();
    // The old items are released before the new ones are linked, so an item in both lists ends up
    // with this menu as its parent.
    for (Menu* item : m_items)
        item->m_parent = nullptr;
    m_items.assign(items.begin(), items.end());
    for (Menu* item : m_items)
        item->m_parent = this;
}

void Menu::choose()
{
    click.raise(index());
}

void Menu::popup(const QPoint& globalPosition)
{
    touch();
    realize();
    if (!m_submenu)
        return;
    // exec makes the submenu emit aboutToShow too; the flag tells that handler to leave Click
    // alone.
    m_poppingUp = true;
    m_submenu->exec(globalPosition);
    m_poppingUp = false;
}

void Menu::resetProperties()
{
    m_caption.clear();
    m_checked = false;
    m_enabled = true;
    m_visible = true;
    m_shortcut = QKeySequence();
    // design() lays the tree out again at every load.
    m_items.clear();
    m_parent = nullptr;
}

// Finds the action to insert in front of: that of the nearest later sibling that has one. With A,
// B and C in order and only A and C realized, B gets C's action; null means append.
QAction* Menu::actionBefore() const
{
    const std::vector<Menu*>& siblings = m_parent != nullptr ? m_parent->m_items : form().menus();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return nullptr;
    for (auto next = std::next(self); next != siblings.end(); ++next) {
        if ((*next)->m_action)
            return (*next)->m_action.data();
    }
    return nullptr;
}

void Menu::realize()
{
    if (m_action)
        return;
    QWidget* container = nullptr;
    if (m_parent != nullptr) {
        m_parent->realize();
        container = m_parent->m_submenu.data();
    } else {
        const std::vector<Menu*>& menus = form().menus();
        if (std::find(menus.begin(), menus.end(), this) != menus.end())
            container = form().menuBar();
    }
    if (container == nullptr && m_parent != nullptr)
        return; // the parent has no submenu: a leaf cannot hold items
    // A top-level menu that the form does not list has no container: the form's window owns its
    // action, which is inserted nowhere, yet popup can still open its submenu.
    QWidget* owner = container != nullptr ? container : form().window();
    if (!m_items.empty()) {
        m_submenu = new QMenu(owner);
        m_action = m_submenu->menuAction();
        // The submenu is also the context object, so the connection ends with it.
        QObject::connect(m_submenu.data(), &QMenu::aboutToShow, m_submenu.data(), [this] {
            if (!m_poppingUp)
                runGuarded([this] { click.raise(index()); });
        });
    } else {
        m_action = new QAction(owner);
        QObject::connect(m_action.data(), &QAction::triggered, m_action.data(), [this] {
            // The menu, not Qt, decides the check mark.
            m_action->setChecked(m_checked);
            runGuarded([this] { click.raise(index()); });
        });
    }
    applyAction();
    if (container != nullptr)
        container->insertAction(actionBefore(), m_action.data());
    setRealized(true);
    for (Menu* item : m_items)
        item->realize();
}

void Menu::unrealize()
{
    // Deletion waits for the event loop, so the action is taken out of its widgets now; otherwise
    // it would stay visible there until then.
    if (m_action) {
        QObject::disconnect(m_action.data(), nullptr, nullptr, nullptr);
        for (QObject* user : m_action->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(user); widget != nullptr && widget != m_submenu)
                widget->removeAction(m_action.data());
        }
    }
    // The menu action belongs to the submenu and goes with it, so only a leaf's action is deleted
    // by itself. deleteLater is needed because Click handlers run inside a signal of these very
    // objects.
    if (m_submenu) {
        QObject::disconnect(m_submenu.data(), nullptr, nullptr, nullptr);
        m_submenu->deleteLater();
    } else if (m_action) {
        m_action->deleteLater();
    }
    m_submenu = nullptr;
    m_action = nullptr;
    setRealized(false);
}

void Menu::applyAction()
{
    if (!m_action)
        return;
    const bool separator = m_caption == QLatin1String("-");
    m_action->setSeparator(separator);
    if (!separator)
        m_action->setText(m_caption);
    // Checkable only while checked, so choosing an unchecked item sets no mark by itself. Qt flips
    // a checked one before triggered, and the handler in realize sets it back.
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    m_action->setShortcut(m_shortcut);
    if (m_submenu)
        m_submenu->setTitle(m_caption);
}

// The first element gives the properties and the Click handlers, the previous one the place: in a
// parent holding a0, a1, Exit, a new element after a1 gives a0, a1, new, Exit. The shortcut is not
// copied; Qt treats one shared by two enabled actions as ambiguous.
void Menu::copyAsArrayElement(const FormObject& first, const FormObject& previous)
{
    const auto& source = static_cast<const Menu&>(first);
    const auto& before = static_cast<const Menu&>(previous);
    m_caption = source.m_caption;
    m_checked = source.m_checked;
    m_enabled = source.m_enabled;
    m_visible = source.m_visible;
    click = source.click;
    m_parent = before.m_parent;
    if (m_parent == nullptr)
        return;
    auto& siblings = m_parent->m_items;
    const auto at = std::find(siblings.begin(), siblings.end(), &before);
    siblings.insert(at == siblings.end() ? at : std::next(at), this);
}

} // namespace forms
