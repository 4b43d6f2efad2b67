#pragma once

// A table-type recordset: a cursor on one table of an open database, in the
// table's order (the order rows were added), always reading the file as it
// is now, so rows that other connections add or change are seen.
//
// Position: a current record, or before the first (BOF) or after the last
// (EOF); an empty table is at both. Moving past either end sets the flag;
// moving when already past it, or reading without a current record, raises
// 3021. addNew/edit start an edit buffer that field assignments fill and
// update() writes (3020 without one); a text longer than its field is
// refused when it is assigned (3163). After update() of a new record the
// current record is the one that was current before addNew. Moving cancels a
// pending edit.
//
// Values: a QString, or a null QVariant for a Null field. A date assigned to
// a text field is stored as the system's short date text.
//
// Observers hear of every record this recordset writes, so that a grid
// showing the table shows a row added through it at once.
//
// Thread: the thread that opened its database.

#include "platform/dao/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dao {

class Connection;

enum class EditMode { None = 0, Edit = 1, AddNew = 2 };
enum class RecordChange { Added, Changed };

class Recordset {
public:
    using Observer = std::function<void(RecordChange, qint64 bookmark)>;

    Recordset(std::shared_ptr<Connection> connection, QString table, Fields fields);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // The table's name.
    const QString& name() const { return m_table; }
    const Fields& fields() const { return m_fields; }

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // The number of records in the table now.
    int recordCount() const;

    // The current record's identity; setting it makes that record current.
    qint64 bookmark() const;
    void setBookmark(qint64 bookmark);

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    EditMode editMode() const { return m_editMode; }

    // By field name, without regard to case: 3265 for an unknown field.
    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    // The values of a record in field order, without moving (3167 when it is gone).
    QVariantList values(qint64 bookmark) const;
    // Every record's bookmark in table order, without moving.
    std::vector<qint64> bookmarks() const;

    void close();

    int subscribe(Observer observer);
    void unsubscribe(int subscription);

private:
    enum class Position { OnRecord, BeforeFirst, AfterLast };

    const Connection& connection() const;
    int fieldIndex(const QString& field) const;
    // The first record after (forward) or before the current one, or none.
    std::optional<qint64> neighbour(bool forward) const;
    std::optional<qint64> edgeRecord(bool first) const;
    void moveTo(std::optional<qint64> record, Position otherwise);
    void checkCurrentRecord() const;
    QString columnList() const;
    void notify(RecordChange change, qint64 bookmark);

    std::shared_ptr<Connection> m_connection;
    QString m_table;
    Fields m_fields;
    bool m_closed = false;
    Position m_position = Position::BeforeFirst;
    qint64 m_current = 0;
    EditMode m_editMode = EditMode::None;
    QVariantList m_buffer;
    std::map<int, Observer> m_observers;
    int m_nextSubscription = 1;
};

} // namespace dao
