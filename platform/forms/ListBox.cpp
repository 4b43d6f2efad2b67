/*
 * Shows the items and the selection of a list control in a QListWidget and reports the user's
 * choices back. Program changes flow from the control to the widget with m_updating set, so that
 * the signals they cause are not taken for clicks. A user's choice flows the other way: the
 * selection signal stores the new index and then raises click.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/UnhandledError.h"

#include <QListWidget>

namespace forms {

ListBox::ListBox(Form& form, QString name)
    : ListControl(form, std::move(name))
{
}

ListBox::~ListBox() = default;

void ListBox::itemInserted(int at, const QString& item)
{
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        list->insertItem(at, item);
        m_updating = false;
        // Qt may move its current row when rows shift, so the selection is set again from
        // selectedIndex once the row is in.
        applySelection();
    }
}

void ListBox::itemRemoved(int at)
{
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list->takeItem(at);
        m_updating = false;
        applySelection();
    }
}

void ListBox::itemsCleared()
{
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        list->clear();
        m_updating = false;
    }
}

void ListBox::listIndexChanged()
{
    applySelection();
}

QString ListBox::text() const
{
    touch();
    return itemAt(selectedIndex());
}

// Leaves m_updating false whatever it was before, so it belongs after a guarded change, not inside
// one.
void ListBox::applySelection()
{
    auto* list = qobject_cast<QListWidget*>(widget());
    if (list == nullptr)
        return;
    m_updating = true;
    if (selectedIndex() < 0) {
        // Both calls are needed: the selection and the current row are separate things in Qt, and
        // either could otherwise remain.
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(selectedIndex());
    }
    m_updating = false;
}

QWidget* ListBox::createWidget(QWidget* parent)
{
    auto* list = new ControlWidget<QListWidget>(*this, parent);
    list->addItems(items());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // ListIndex follows the selected entry, not the current one: the entry that
    // only holds the focus frame (the first, once the list gets the focus) is
    // not chosen.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list] {
        const QList<QListWidgetItem*> picked = list->selectedItems();
        const int row = picked.isEmpty() ? -1 : list->row(picked.front());
        // Stops changes made by the program, and a selection that matches the stored index
        // already. An emptied selection counts as row -1.
        if (m_updating || row == selectedIndex())
            return;
        // Stored before the event is raised, so a click handler reads the new index.
        setSelectedIndex(row);
        runGuarded([this] { click.raise(index()); });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [this] { runGuarded([this] { dblClick.raise(index()); }); });
    // The signal is connected by now, so without the flag showing the initial selection could pass
    // for a user's choice.
    m_updating = true;
    list->setCurrentRow(selectedIndex());
    m_updating = false;
    return list;
}

void ListBox::resetKindProperties()
{
    setDefaultSize(1215, 1035);
    setDefaultColors(vbWindowBackground, vbWindowText);
    resetItems();
}

void ListBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const ListBox&>(first);
    copyItems(source);
}

} // namespace forms
