#include "platform/forms/ListBox.h"

#include "platform/forms/ControlWidget.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QListWidget>

namespace forms {

ListBox::ListBox(Form& form, QString name)
    : Control(form, std::move(name))
{
}

ListBox::~ListBox() = default;

void ListBox::addItem(const QString& item, int index)
{
    touch();
    if (index > m_items.size() || index < -1)
        raiseError(errors::InvalidProcedureCall);
    const int at = index < 0 ? static_cast<int>(m_items.size()) : index;
    m_items.insert(at, item);
    if (m_listIndex >= at)
        ++m_listIndex;
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        list->insertItem(at, item);
        m_updating = false;
        applySelection();
    }
}

void ListBox::removeItem(int index)
{
    touch();
    if (index < 0 || index >= m_items.size())
        raiseError(errors::InvalidProcedureCall);
    m_items.removeAt(index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        delete list->takeItem(index);
        m_updating = false;
        applySelection();
    }
}

void ListBox::clear()
{
    touch();
    m_items.clear();
    m_listIndex = -1;
    if (auto* list = qobject_cast<QListWidget*>(widget())) {
        m_updating = true;
        list->clear();
        m_updating = false;
    }
}

QString ListBox::list(int index) const
{
    touch();
    if (index < 0 || index >= m_items.size())
        return QString();
    return m_items.at(index);
}

int ListBox::listCount() const
{
    touch();
    return static_cast<int>(m_items.size());
}

int ListBox::listIndex() const
{
    touch();
    return m_listIndex;
}

void ListBox::setListIndex(int index)
{
    touch();
    if (index < -1 || index >= m_items.size())
        raiseError(errors::InvalidPropertyValue);
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    applySelection();
    click.raise(this->index());
}

QString ListBox::text() const
{
    touch();
    return m_listIndex >= 0 ? m_items.at(m_listIndex) : QString();
}

void ListBox::applySelection()
{
    auto* list = qobject_cast<QListWidget*>(widget());
    if (list == nullptr)
        return;
    m_updating = true;
    if (m_listIndex < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(m_listIndex);
    }
    m_updating = false;
}

QWidget* ListBox::createWidget(QWidget* parent)
{
    auto* list = new ControlWidget<QListWidget>(*this, parent);
    list->addItems(m_items);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
        if (m_updating || row == m_listIndex)
            return;
        m_listIndex = row;
        runGuarded([this] { click.raise(index()); });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [this] { runGuarded([this] { dblClick.raise(index()); }); });
    m_updating = true;
    list->setCurrentRow(m_listIndex);
    m_updating = false;
    return list;
}

void ListBox::resetKindProperties()
{
    setDefaultSize(1215, 1035);
    setDefaultColors(vbWindowBackground, vbWindowText);
    m_items.clear();
    m_listIndex = -1;
}

void ListBox::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const ListBox&>(first);
    m_items = source.m_items;
    m_listIndex = source.m_listIndex;
}

} // namespace forms
