/*
 * Moves through a table by rowid and queries the file for each step, so no rows are held between
 * calls. The position is a rowid plus a state that tells whether it counts. addNew() or edit()
 * fills a buffer with one entry per field, setValue() changes it, and update() writes it, clears
 * it and then tells the observers. Calls that touch the table pass through connection(), which
 * refuses a closed recordset or database.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Names.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace dao {

namespace {

// Gives the form in which a value is bound to SQL: text, or a null of string type. update()
// applies it again to buffer entries that setValue() has already converted; text passes through
// unchanged and an empty variant becomes the typed null.
QVariant storedForm(const QVariant& value)
{
    if (value.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    if (value.typeId() == QMetaType::QDate)
        return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

// Gives the form callers see, text or an invalid variant. File rows and the edit buffer both use
// it, so value() answers alike with and without a pending edit.
QVariant readForm(const QVariant& value)
{
    if (value.isNull())
        return {};
    return value.toString();
}

} // namespace

Recordset::Recordset(std::shared_ptr<Connection> connection, QString table, Fields fields)
    : m_connection(std::move(connection))
    , m_table(std::move(table))
    , m_fields(std::move(fields))
{
    // Queries the table at once, so constructing on a closed connection raises 3420. An empty
    // table leaves the position before the first record.
    moveTo(edgeRecord(true), Position::BeforeFirst);
}

Recordset::~Recordset() = default;

const Connection& Recordset::connection() const
{
    // Two ways to be closed: this recordset alone, or the connection it shares with its database.
    // Methods that call connection() and ignore the result do so for this check.
    if (m_closed || !m_connection->isOpen())
        raiseDaoError(errors::ObjectInvalid);
    return *m_connection;
}

bool Recordset::bof() const
{
    connection();
    // The second half makes an empty table count as both ends. The count is taken now, so once
    // another connection adds a row, only the end actually stored in the position still holds.
    return m_position == Position::BeforeFirst ||
           (m_position == Position::AfterLast && recordCount() == 0);
}

bool Recordset::eof() const
{
    connection();
    return m_position == Position::AfterLast ||
           (m_position == Position::BeforeFirst && recordCount() == 0);
}

std::optional<qint64> Recordset::edgeRecord(bool first) const
{
    const QVariant record = connection().scalar(
        QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid %2 LIMIT 1")
            .arg(quoted(m_table), first ? QLatin1String("ASC") : QLatin1String("DESC")));
    if (!record.isValid())
        return std::nullopt;
    return record.toLongLong();
}

std::optional<qint64> Recordset::neighbour(bool forward) const
{
    // Searching by comparison works even when the current row has been deleted: at 5, with rows 3
    // and 8 left, forward finds 8 and backward finds 3.
    const QVariant record = connection().scalar(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid %2 ? ORDER BY rowid %3 LIMIT 1")
            .arg(quoted(m_table), forward ? QLatin1String(">") : QLatin1String("<"),
                 forward ? QLatin1String("ASC") : QLatin1String("DESC")),
        {m_current});
    if (!record.isValid())
        return std::nullopt;
    return record.toLongLong();
}

// Callers look up the target first, so a failed lookup raises before the pending edit or the
// position is changed. Without a record, m_current keeps its old rowid, which has no meaning until
// the position is OnRecord again.
void Recordset::moveTo(std::optional<qint64> record, Position otherwise)
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    if (record) {
        m_current = *record;
        m_position = Position::OnRecord;
        return;
    }
    m_position = otherwise;
}

void Recordset::moveFirst()
{
    const std::optional<qint64> first = edgeRecord(true);
    if (!first)
        raiseDaoError(errors::NoCurrentRecord);
    moveTo(first, Position::BeforeFirst);
}

void Recordset::moveLast()
{
    const std::optional<qint64> last = edgeRecord(false);
    if (!last)
        raiseDaoError(errors::NoCurrentRecord);
    moveTo(last, Position::AfterLast);
}

void Recordset::moveNext()
{
    if (eof())
        raiseDaoError(errors::NoCurrentRecord);
    // m_current cannot serve as a starting point here, so the step goes to the first record. If
    // the table has been emptied since the eof() check, the position becomes AfterLast.
    if (m_position == Position::BeforeFirst) {
        moveTo(edgeRecord(true), Position::AfterLast);
        return;
    }
    moveTo(neighbour(true), Position::AfterLast);
}

void Recordset::movePrevious()
{
    if (bof())
        raiseDaoError(errors::NoCurrentRecord);
    if (m_position == Position::AfterLast) {
        moveTo(edgeRecord(false), Position::BeforeFirst);
        return;
    }
    moveTo(neighbour(false), Position::BeforeFirst);
}

int Recordset::recordCount() const
{
    return connection()
        .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(m_table)))
        .toInt();
}

qint64 Recordset::bookmark() const
{
    checkCurrentRecord();
    return m_current;
}

void Recordset::setBookmark(qint64 bookmark)
{
    // The row must exist before anything changes: on 3167 the old position and a pending edit are
    // kept.
    const QVariant found = connection().scalar(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {bookmark});
    if (!found.isValid())
        raiseDaoError(errors::RecordDeleted);
    moveTo(bookmark, Position::BeforeFirst);
}

void Recordset::checkCurrentRecord() const
{
    connection();
    if (m_position != Position::OnRecord)
        raiseDaoError(errors::NoCurrentRecord);
}

QString Recordset::columnList() const
{
    QStringList columns;
    for (const Field& field : m_fields)
        columns.append(quoted(field.name()));
    return columns.join(QLatin1String(", "));
}

QVariantList Recordset::values(qint64 bookmark) const
{
    // The columns are selected in the order of m_fields, so result column i belongs to field i.
    QSqlQuery row = connection().run(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnList(), quoted(m_table)),
        {bookmark});
    if (!row.next())
        raiseDaoError(errors::RecordDeleted);
    QVariantList values;
    for (int i = 0; i < m_fields.count(); ++i)
        values.append(readForm(row.value(i)));
    return values;
}

std::vector<qint64> Recordset::bookmarks() const
{
    QSqlQuery rows = connection().run(
        QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted(m_table)));
    std::vector<qint64> bookmarks;
    while (rows.next())
        bookmarks.push_back(rows.value(0).toLongLong());
    return bookmarks;
}

void Recordset::addNew()
{
    connection();
    m_editMode = EditMode::AddNew;
    // Each entry starts as an invalid variant, so a field that is not assigned is written as Null.
    // The position is left alone, and no current record is needed.
    m_buffer = QVariantList(m_fields.count());
}

void Recordset::edit()
{
    checkCurrentRecord();
    // The row is read before the mode is set, so a row that has vanished raises 3167 and leaves
    // the earlier edit state as it was.
    m_buffer = values(m_current);
    m_editMode = EditMode::Edit;
}

void Recordset::cancelUpdate()
{
    connection();
    m_editMode = EditMode::None;
    m_buffer.clear();
}

int Recordset::fieldIndex(const QString& field) const
{
    const int index = m_fields.indexOf(field);
    if (index < 0)
        raiseDaoError(errors::ItemNotFound);
    return index;
}

QVariant Recordset::value(const QString& field) const
{
    connection();
    const int index = fieldIndex(field);
    // A pending edit is read from the buffer, so a new record's values can be read back even when
    // the table has no current record.
    if (m_editMode != EditMode::None)
        return m_buffer.at(index);
    checkCurrentRecord();
    return values(m_current).at(index);
}

void Recordset::setValue(const QString& field, const QVariant& value)
{
    connection();
    const int index = fieldIndex(field);
    if (m_editMode == EditMode::None)
        raiseDaoError(errors::UpdateWithoutAddNewOrEdit);
    const QVariant stored = storedForm(value);
    // The length test applies to the converted text, so a date is measured as its short date text.
    // A Null skips it, and a refused value leaves the buffer unchanged.
    if (!stored.isNull())
        m_fields[index].checkFits(stored.toString());
    m_buffer[index] = readForm(stored);
}

void Recordset::update()
{
    const Connection& db = connection();
    if (m_editMode == EditMode::None)
        raiseDaoError(errors::UpdateWithoutAddNewOrEdit);
    QVariantList bound;
    for (const QVariant& value : std::as_const(m_buffer))
        bound.append(storedForm(value));
    if (m_editMode == EditMode::AddNew) {
        QStringList marks;
        for (int i = 0; i < m_fields.count(); ++i)
            marks.append(QStringLiteral("?"));
        const QSqlQuery insert =
            db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(quoted(m_table), columnList(), marks.join(QLatin1String(", "))),
                   bound);
        const qint64 added = insert.lastInsertId().toLongLong();
        // The edit is ended before the observers are told, so that they find no pending edit and
        // may start one of their own.
        m_editMode = EditMode::None;
        m_buffer.clear();
        notify(RecordChange::Added, added);
        return;
    }
    QStringList assignments;
    for (const Field& field : m_fields)
        assignments.append(quoted(field.name()) + QLatin1String(" = ?"));
    // The rowid is bound last to match the final mark: with fields A and B the values are A, B,
    // rowid. Moving cancels an edit, so m_current is still the row that edit() read.
    bound.append(m_current);
    const QSqlQuery change =
        db.run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                   .arg(quoted(m_table), assignments.join(QLatin1String(", "))),
               bound);
    // No row matched, so the record was deleted after edit(). The buffer is kept, and the edit
    // stays pending until it is cancelled or the position moves.
    if (change.numRowsAffected() == 0)
        raiseDaoError(errors::RecordDeleted);
    m_editMode = EditMode::None;
    m_buffer.clear();
    notify(RecordChange::Changed, m_current);
}

void Recordset::close()
{
    // Closes this recordset alone; the shared connection stays open for the database and its other
    // recordsets.
    m_closed = true;
    m_editMode = EditMode::None;
    m_buffer.clear();
}

int Recordset::subscribe(Observer observer)
{
    // Numbers are not reused, so an outdated one cannot remove a later observer; unsubscribing an
    // unknown number does nothing.
    const int subscription = m_nextSubscription++;
    m_observers.emplace(subscription, std::move(observer));
    return subscription;
}

void Recordset::unsubscribe(int subscription)
{
    m_observers.erase(subscription);
}

void Recordset::notify(RecordChange change, qint64 bookmark)
{
    // A copy: an observer may unsubscribe while it is told.
    const std::map<int, Observer> observers = m_observers;
    // Because the copy is walked, an observer removed by another during this round is still called
    // once more, so what it refers to must outlive the round.
    for (const auto& [subscription, observer] : observers)
        observer(change, bookmark);
}

} // namespace dao
