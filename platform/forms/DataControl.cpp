/*
 * Opens a table as a recordset, hands it to the bound grids and moves through it with a bar of
 * four buttons. The path and table name are only stored when set; refresh opens them and then
 * tells each grid, which fetches the recordset back through recordset(). Grids register themselves
 * with bind and are held as plain pointers, so each must unbind before it dies.
 */
#include "platform/forms/DataControl.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/forms/ControlWidget.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/RuntimeError.h"
#include "platform/forms/UnhandledError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace forms {

namespace {

constexpr std::int32_t ObjectVariableNotSet = 91;

} // namespace

DataControl::DataControl(Form& form, QString name)
    : Control(form, std::move(name))
{
}

DataControl::~DataControl()
{
    // dataSourceGone only clears the grid's side and does not call unbind, so the list stays
    // unchanged while it is walked.
    for (DBGrid* grid : m_grids)
        grid->dataSourceGone();
}

QString DataControl::databaseName() const
{
    touch();
    return m_databaseName;
}

void DataControl::setDatabaseName(const QString& path)
{
    touch();
    m_databaseName = path;
}

QString DataControl::recordSource() const
{
    touch();
    return m_recordSource;
}

void DataControl::setRecordSource(const QString& table)
{
    touch();
    m_recordSource = table;
}

QString DataControl::caption() const
{
    touch();
    return m_caption;
}

void DataControl::setCaption(const QString& caption)
{
    touch();
    m_caption = caption;
    showCaption();
}

void DataControl::refresh()
{
    touch();
    // Both opens go into locals. An error from either one leaves before the members are assigned,
    // so the grids keep the recordset they had.
    std::shared_ptr<dao::Database> database =
        dao::DBEngine::workspaces(0).openDatabase(m_databaseName);
    std::shared_ptr<dao::Recordset> recordset =
        database->openRecordset(m_recordSource, dao::dbOpenTable);
    m_database = std::move(database);
    m_recordset = std::move(recordset);
    // Walks a copy, so a bind or unbind during a grid's refresh cannot invalidate the iteration.
    const std::vector<DBGrid*> grids = m_grids;
    for (DBGrid* grid : grids)
        grid->dataSourceRefreshed();
}

std::shared_ptr<dao::Recordset> DataControl::recordset() const
{
    touch();
    if (!m_recordset)
        raiseError(ObjectVariableNotSet,
                   QStringLiteral("Object variable or With block variable not set"));
    return m_recordset;
}

bool DataControl::hasRecordset() const
{
    touch();
    return m_recordset != nullptr;
}

void DataControl::bind(DBGrid& grid)
{
    // A grid that binds twice is listed once and so refreshed once.
    if (std::find(m_grids.begin(), m_grids.end(), &grid) == m_grids.end())
        m_grids.push_back(&grid);
}

void DataControl::unbind(DBGrid& grid)
{
    std::erase(m_grids, &grid);
}

void DataControl::step(void (dao::Recordset::*move)())
{
    if (!m_recordset)
        return;
    runGuarded([&] {
        try {
            (m_recordset.get()->*move)();
            // A move past either end is pulled back onto a record: with three records, Next on the
            // third reaches EOF and moveLast returns to the third. An empty table has no record to
            // return to, hence the count check.
            if (m_recordset->eof() && m_recordset->recordCount() > 0)
                m_recordset->moveLast();
            else if (m_recordset->bof() && m_recordset->recordCount() > 0)
                m_recordset->moveFirst();
        } catch (const RuntimeError&) {
            // Moving in an empty table goes nowhere, as the bar's buttons do.
        }
    });
}

QWidget* DataControl::createWidget(QWidget* parent)
{
    auto* bar = new ControlWidget<QWidget>(*this, parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto addButton = [&](const QString& text, void (dao::Recordset::*move)()) {
        auto* button = new QToolButton(bar);
        button->setText(text);
        // Without this a click on the bar could take the keyboard focus from the field being
        // edited.
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, bar, [this, move] { step(move); });
        layout->addWidget(button);
    };
    addButton(QStringLiteral("|<"), &dao::Recordset::moveFirst);
    addButton(QStringLiteral("<"), &dao::Recordset::movePrevious);
    auto* label = new QLabel(m_caption, bar);
    // showCaption finds the label by this name, so the two strings must match.
    label->setObjectName(QStringLiteral("caption"));
    layout->addWidget(label, 1);
    addButton(QStringLiteral(">"), &dao::Recordset::moveNext);
    addButton(QStringLiteral(">|"), &dao::Recordset::moveLast);
    return bar;
}

void DataControl::showCaption()
{
    if (QWidget* bar = widget()) {
        if (auto* label = bar->findChild<QLabel*>(QStringLiteral("caption")))
            label->setText(m_caption);
    }
}

void DataControl::resetKindProperties()
{
    setDefaultSize(1140, 345);
    m_databaseName.clear();
    m_recordSource.clear();
    m_caption = name();
    // A new load binds afresh, as Refresh did for the last one.
    m_recordset.reset();
    m_database.reset();
    // With the recordset gone, this refresh makes each bound grid drop its model and show nothing.
    const std::vector<DBGrid*> grids = m_grids;
    for (DBGrid* grid : grids)
        grid->dataSourceRefreshed();
}

void DataControl::copyKindProperties(const Control& first)
{
    const auto& source = static_cast<const DataControl&>(first);
    // Only the settings are copied: the copy has no recordset until its own refresh, and no grids
    // until they bind to it.
    m_databaseName = source.m_databaseName;
    m_recordSource = source.m_recordSource;
    m_caption = source.m_caption;
}

} // namespace forms
