/*
 * Holds the entries and the selected index in memory and changes them there first; the hook called
 * next lets the derived kind show the change, so it already finds the new state. Adding, removing
 * and clearing adjust the selection without raising Click; only setListIndex raises it here.
 */
#include "platform/forms/ListControl.h"

#include "platform/forms/RuntimeError.h"

namespace forms {

ListControl::ListControl(Form& form, QString name)
    : Control(form, std::move(name)) {}

ListControl::~ListControl() = default;

void ListControl::addItem(const QString& item, int index) {
    touch();
    if (index > m_items.size() || index < -1)
        raiseError(errors::InvalidProcedureCall);
    const int at = index < 0 ? static_cast<int>(m_items.size()) : index;
    m_items.insert(at, item);
    // The selection follows its entry, not its number: with entry 2 selected, an insert at 1 makes
    // it 3, while an append changes nothing.
    if (m_listIndex >= at)
        ++m_listIndex;
    itemInserted(at, item);
}

void ListControl::removeItem(int index) {
    touch();
    if (index < 0 || index >= m_items.size())
        raiseError(errors::InvalidProcedureCall);
    m_items.removeAt(index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    itemRemoved(index);
}

void ListControl::clear() {
    touch();
    m_items.clear();
    m_listIndex = -1;
    itemsCleared();
}

QString ListControl::list(int index) const {
    touch();
    return itemAt(index);
}

int ListControl::listCount() const {
    touch();
    return static_cast<int>(m_items.size());
}

int ListControl::listIndex() const {
    touch();
    return m_listIndex;
}

void ListControl::setListIndex(int index) {
    touch();
    if (index < -1 || index >= m_items.size())
        raiseError(errors::InvalidPropertyValue);
    // Setting the same index again is silent: neither the hook nor Click runs.
    if (index == m_listIndex)
        return;
    // Stored before the hook and Click, so both read the new index.
    m_listIndex = index;
    listIndexChanged();
    click.raise(this->index());
}

QString ListControl::itemAt(int index) const {
    if (index < 0 || index >= m_items.size())
        return QString();
    return m_items.at(index);
}

void ListControl::resetItems() {
    m_items.clear();
    m_listIndex = -1;
}

void ListControl::copyItems(const ListControl& first) {
    m_items = first.m_items;
    m_listIndex = first.m_listIndex;
}

} // namespace forms
