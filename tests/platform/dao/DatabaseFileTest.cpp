// Database files: creating, opening, refusing what is no database, tables and
// their names, closing through the workspace.

#include "tests/platform/dao/DaoTestSupport.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>

namespace dao::testing {
namespace {

class DatabaseFileTest : public DaoTest {
protected:
    Workspace& workspace() { return DBEngine::workspaces(0); }

    // Returns void because ASSERT_TRUE needs that. A failed assertion ends this helper but not the
    // test that called it. The file is closed on return, so the engine sees all the bytes.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(DatabaseFileTest, theCallerLogHasItsTwelveTextFieldsInOrderAtFullWidth)
{
    createCallerLog(path(QStringLiteral("calls.db")));

    const auto db = workspace().openDatabase(path(QStringLiteral("calls.db")));
    EXPECT_EQ(db->tableDefs().names(), QStringList{QStringLiteral("Caller Records")});
    // The lookup uses another case on purpose: table names match without regard to case, while
    // names() gives the spelling they were created with.
    const TableDef table = db->tableDefs().item(QStringLiteral("caller records"));
    QStringList names;
    for (const Field& field : table.fields()) {
        names.append(field.name());
        EXPECT_EQ(field.size(), MaxTextSize) << field.name().toStdString();
    }
    EXPECT_EQ(names, CallerLogFields);
    EXPECT_EQ(db->openRecordset(QStringLiteral("Caller Records"))->recordCount(), 0);
}

TEST_F(DatabaseFileTest, createDatabaseRefusesAnExistingFileAndLeavesItAsItWas)
{
    // The content is plain text, so the refusal must rest on the file being there and not on its
    // being a database.
    writeFile(QStringLiteral("taken.db"), "someone's notes");
    EXPECT_EQ(errorNumberOf([&] { workspace().createDatabase(path(QStringLiteral("taken.db"))); }),
              errors::DatabaseExists);
    QFile file(path(QStringLiteral("taken.db")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("someone's notes"));

    createCallerLog(path(QStringLiteral("calls.db")));
    // The same refusal for a file that is a real database.
    EXPECT_EQ(errorNumberOf([&] { createCallerLog(path(QStringLiteral("calls.db"))); }),
              errors::DatabaseExists);
    // A missing parent folder gives an error of its own, InvalidPath.
    EXPECT_EQ(errorNumberOf([&] {
                  workspace().createDatabase(path(QStringLiteral("no such folder/calls.db")));
              }),
              errors::InvalidPath);
}

TEST_F(DatabaseFileTest, aNewDatabaseWithoutTablesOpensAgain)
{
    // Closed before any table is added, so this checks that a file without tables is still
    // recognized as a database.
    workspace().createDatabase(path(QStringLiteral("empty.db")))->close();
    const auto db = workspace().openDatabase(path(QStringLiteral("empty.db")));
    EXPECT_TRUE(db->tableDefs().names().isEmpty());
}

// Every kind of file that is not a usable database gives its error, naming the file.
TEST_F(DatabaseFileTest, whatIsNoDatabaseIsRefusedWithAClearError)
{
    // SQLite by itself takes a file of zero bytes for an empty database, so the engine has to
    // refuse this one explicitly.
    writeFile(QStringLiteral("empty"), {});
    // 27 bytes repeated 300 times make 8100 bytes, so the file is refused for its content and not
    // for being too short.
    writeFile(QStringLiteral("notes.txt"),
              QByteArray("Date,Caller\n1/2/2026,Smith\n").repeated(300));
    // These are 15 bytes. SQLite's signature has 16, the last one a zero, so the file stops one
    // byte short of it.
    writeFile(QStringLiteral("short"), "SQLite format 3");
    // A folder exists under its name, so it is told apart from a missing file: CannotOpenFile, not
    // FileNotFound.
    QDir(path({})).mkdir(QStringLiteral("folder.db"));
    const struct {
        const char* name;
        std::int32_t number;
    } cases[] = {
        {"missing.db", errors::FileNotFound},      {"empty", errors::UnrecognizedFormat},
        {"notes.txt", errors::UnrecognizedFormat}, {"short", errors::UnrecognizedFormat},
        {"folder.db", errors::CannotOpenFile},
    };
    for (const auto& c : cases) {
        const QString file = path(QLatin1String(c.name));
        // Caught here and not through errorNumberOf, because the description is checked as well as
        // the number.
        try {
            workspace().openDatabase(file);
            ADD_FAILURE() << c.name << " opened";
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number) << c.name;
            EXPECT_TRUE(error.description().contains(file)) << error.what();
        }
    }
    EXPECT_EQ(errorNumberOf([&] { workspace().openDatabase(QString()); }), errors::FileNotFound);
}

TEST_F(DatabaseFileTest, aDamagedDatabaseIsRefusedWhenItIsOpened)
{
    const QString file = path(QStringLiteral("calls.db"));
    createCallerLog(file);
    {
        // The inner block drops the recordset and the database before the file is damaged from
        // outside the engine.
        const auto db = workspace().openDatabase(file);
        const auto log = db->openRecordset(QStringLiteral("Caller Records"));
        // 300 rows of 200 characters make at least 60000 bytes, well over the 32768 that the size
        // check below asks for.
        for (int n = 0; n < 300; ++n) {
            log->addNew();
            log->setValue(QStringLiteral("Caller Comments"),
                          QString(200, QLatin1Char('a' + n % 26)));
            log->update();
        }
    }
    QFile damage(file);
    ASSERT_TRUE(damage.open(QIODevice::ReadWrite));
    // The damage covers bytes 4096 to 20479. The file must be longer than that, so that existing
    // content is overwritten and the file does not merely grow.
    ASSERT_GT(damage.size(), 8 * 4096);
    // The first 4096 bytes, with the header, stay intact, so the file still looks like a database
    // and the damage has to be found further in.
    damage.seek(4096);
    damage.write(QByteArray(4 * 4096, '\x5a'));
    damage.close();

    // The error must come from openDatabase itself, not from a later read of the rows.
    EXPECT_EQ(errorNumberOf([&] { workspace().openDatabase(file); }), errors::DamagedDatabase);

    // A valid header over pages of noise.
    QByteArray noise = QByteArray("SQLite format 3", 16) + QByteArray(3 * 4096, '\0');
    // Starts after the 16 signature bytes, so the remaining header fields are noise too. The
    // formula gives the same bytes on every run: i = 16 gives 200, i = 17 gives 87.
    for (qsizetype i = 16; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) % 251);
    writeFile(QStringLiteral("noise.db"), noise);
    const std::int32_t number =
        errorNumberOf([&] { workspace().openDatabase(path(QStringLiteral("noise.db"))); });
    // Either number will do, since the noise can be refused for its header or for its pages.
    EXPECT_TRUE(number == errors::DamagedDatabase || number == errors::UnrecognizedFormat)
        << number;
}

TEST_F(DatabaseFileTest, aMissingTableIs3011AndCanBeAddedAfterwards)
{
    const QString file = path(QStringLiteral("schedule.db"));
    {
        const auto db = workspace().createDatabase(file, QLatin1String(dbLangGeneral));
        addScheduleTable(*db, QStringLiteral("Morning Show"));
    }
    const auto db = workspace().openDatabase(file);
    // The failed open must leave the database usable, as the table is then added through the same
    // object.
    EXPECT_EQ(errorNumberOf([&] { db->openRecordset(QStringLiteral("Late Show")); }),
              errors::ObjectNotFound);
    addScheduleTable(*db, QStringLiteral("Late Show"));
    const auto schedule = db->openRecordset(QStringLiteral("late show"));
    EXPECT_EQ(schedule->name(), QStringLiteral("Late Show"));
    EXPECT_TRUE(schedule->bof() && schedule->eof());
    // Names come in the order of creation; sorted by name, Late Show would be first.
    EXPECT_EQ(db->tableDefs().names(),
              (QStringList{QStringLiteral("Morning Show"), QStringLiteral("Late Show")}));
    // A name that differs only in case counts as the same table.
    EXPECT_EQ(errorNumberOf([&] { addScheduleTable(*db, QStringLiteral("MORNING SHOW")); }),
              errors::TableAlreadyExists);
}

TEST_F(DatabaseFileTest, namesTheEngineRefusesAreRefusedAndOthersAreKeptAsGiven)
{
    const auto db = workspace().createDatabase(path(QStringLiteral("names.db")));
    // Besides forbidden characters, the list has a leading blank, an empty name, a control
    // character and the sqlite_ prefix that SQLite reserves for itself.
    for (const char* refused :
         {"Show.1", "Hits!", "[Late]", "Back`tick", " Leading", "", "sqlite_x", "Tab\tShow"}) {
        // The name is refused by createTableDef, before there is a definition to append.
        EXPECT_EQ(errorNumberOf([&] { db->createTableDef(QLatin1String(refused)); }),
                  errors::InvalidName)
            << refused;
    }
    EXPECT_EQ(errorNumberOf([&] { db->createTableDef(QString(65, QLatin1Char('x'))); }),
              errors::InvalidName);
    // Quotes, a semicolon and a letter outside ASCII must survive both creating the table and
    // opening it by name. fromUtf8 is needed because the é takes two bytes, which Latin-1 would
    // read as two characters.
    for (const char* kept : {"Bob's \"Hour\"", "Drive-Time; DROP TABLE x", "Nachtcafé"}) {
        addScheduleTable(*db, QString::fromUtf8(kept));
        EXPECT_EQ(db->openRecordset(QString::fromUtf8(kept))->name(), QString::fromUtf8(kept));
    }
}

TEST_F(DatabaseFileTest, aTableNeedsFieldsWithDistinctNamesAndValidSizes)
{
    const auto db = workspace().createDatabase(path(QStringLiteral("t.db")));
    TableDef table = db->createTableDef(QStringLiteral("Show"));
    // The refused append leaves the definition usable, so fields are added to it next.
    EXPECT_EQ(errorNumberOf([&] { db->tableDefs().append(table); }), errors::NoFieldDefined);
    table.fields().append(table.createField(QStringLiteral("EventStart"), dbText, 15));
    // Field names, like table names, are compared without regard to case.
    EXPECT_EQ(errorNumberOf([&] {
                  table.fields().append(table.createField(QStringLiteral("eventstart"), dbText));
              }),
              errors::FieldDefinedTwice);
    // createField checks the size itself, before the field is appended to anything.
    for (int size : {-1, 256})
        EXPECT_EQ(errorNumberOf([&] { table.createField(QStringLiteral("x"), dbText, size); }),
                  errors::InvalidArgument)
            << size;
}

TEST_F(DatabaseFileTest, closingTheWorkspaceEndsItsDatabasesAndRecordsets)
{
    createCallerLog(path(QStringLiteral("calls.db")));
    const auto db = workspace().openDatabase(path(QStringLiteral("calls.db")));
    const auto log = db->openRecordset(QStringLiteral("Caller Records"));
    // The test still holds db and log, so both objects live on after this call. Using them must
    // raise ObjectInvalid.
    workspace().close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(errorNumberOf([&] { log->addNew(); }), errors::ObjectInvalid);
    EXPECT_EQ(errorNumberOf([&] { db->openRecordset(QStringLiteral("Caller Records")); }),
              errors::ObjectInvalid);
    // The workspace itself stays usable.
    EXPECT_TRUE(workspace().openDatabase(path(QStringLiteral("calls.db")))->isOpen());
    // Workspaces are counted from 0, and asking for number 1 raises an error instead of creating
    // one.
    EXPECT_EQ(errorNumberOf([] { DBEngine::workspaces(1); }), errors::ItemNotFound);
}

} // namespace
} // namespace dao::testing
