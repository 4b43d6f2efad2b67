// The headings of the caller fields: from the store at start-up, on the
// caller grid and the hidden legacy panel, and edited in the Field Labels
// dialog.

#include "tests/desk/fixture/DeskTest.h"

#include "desk/appearance/FieldLabels.h"
#include "desk/session/SettingsStore.h"

#include <QCoreApplication>
#include <QTranslator>

#include <map>

namespace {

// The French build's headings for the desk made while it is installed, as
// that build's texts give them.
class FrenchHeadings final : public QTranslator {
public:
    FrenchHeadings() { QCoreApplication::installTranslator(this); }
    ~FrenchHeadings() override { QCoreApplication::removeTranslator(this); }
    FrenchHeadings(const FrenchHeadings&) = delete;
    FrenchHeadings& operator=(const FrenchHeadings&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        static const std::map<QString, QString> headings = {
            {QStringLiteral("Name"), QStringLiteral("Nom")},
            {QStringLiteral("Location/Address"), QStringLiteral("Lieu/Adresse")},
            {QStringLiteral("Comments"), QStringLiteral("Commentaires")},
            {QStringLiteral("Phone No."), QStringLiteral(u"N\u00b0 de t\u00e9l\u00e9phone")},
        };
        if (QLatin1String(context) != QLatin1String("frmScora"))
            return {};
        const auto found = headings.find(QString::fromLatin1(source));
        return found == headings.end() ? QString() : found->second;
    }
};

struct Headings {
    QString name, location, comments, phone;
};

class FieldLabelsTest : public desk_testing::DeskTest {
protected:
    frmFieldLabel& dialog() { return desk().fieldLabelDialog(); }

    static void store(const char* value, const QString& heading) {
        RegSaveString(HKEY_CURRENT_USER, FieldNamesKey(), QString::fromLatin1(value), heading);
    }
    static QString stored(const char* value) {
        return RegGetString(HKEY_CURRENT_USER, FieldNamesKey(), QString::fromLatin1(value),
                            QStringLiteral("<missing>"));
    }

    // The grid's headings and the legacy panel's labels agree, and are these.
    void expectHeadings(const Headings& want) {
        const struct {
            CallerField field;
            const forms::Label& legacy;
            const QString& heading;
        } rows[] = {
            {CallerField::Name, desk().NameLabel, want.name},
            {CallerField::Location, desk().AddLabel, want.location},
            {CallerField::Comments, desk().ComLabel, want.comments},
            {CallerField::Phone, desk().PhoneLabel, want.phone},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.heading.toStdString());
            EXPECT_EQ(desk().fields().columnLabel(row.field), row.heading);
            EXPECT_EQ(row.legacy.caption(), row.heading);
        }
    }
};

TEST_F(FieldLabelsTest, theStartShowsTheStoredHeadingsAndTheDefaultsForTheRest) {
    loadDesk();
    expectHeadings({"Name", "Location/Address", "Comments", "Phone No."});
    closeDesk();

    store("Name", QStringLiteral("Caller"));
    store("Location", QString());
    store("Comments", QStringLiteral("  Topic  "));
    loadDesk();
    expectHeadings({"Caller", "Location/Address", "  Topic  ", "Phone No."});
    // The columns keep their keys.
    EXPECT_GE(desk().DataGrid.colIndex(QStringLiteral("NameField")), 0);
}

TEST_F(FieldLabelsTest, okStoresTheBoxesAsTypedAndShowsThemAtOnce) {
    store("Phone", QStringLiteral("Number"));
    loadDesk();
    desk().mnuConfigFieldLabels.choose();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().caption(), QStringLiteral("Callwright 3.5"));
    EXPECT_EQ(dialog().txtName.text(), QStringLiteral("Name"));
    EXPECT_EQ(dialog().txtLocation.text(), QStringLiteral("Location/Address"));
    EXPECT_EQ(dialog().txtPhone.text(), QStringLiteral("Number"));

    dialog().txtName.setText(QStringLiteral(" Who "));
    dialog().txtComments.setText(QString());
    dialog().cmdOK.setValue(true);
    EXPECT_FALSE(dialog().isLoaded());
    expectHeadings({" Who ", "Location/Address", "", "Number"});
    EXPECT_EQ(stored("Name"), QStringLiteral(" Who "));
    EXPECT_EQ(stored("Location"), QString());
    EXPECT_EQ(stored("Comments"), QString());

    // The emptied heading stands for its default at the next start.
    closeDesk();
    loadDesk();
    expectHeadings({" Who ", "Location/Address", "Comments", "Number"});
}

TEST_F(FieldLabelsTest, cancelAfterEditingChangesNeitherTheStoreNorTheHeadings) {
    loadDesk();
    desk().mnuConfigFieldLabels.choose();
    dialog().txtName.setText(QStringLiteral("Caller"));
    dialog().cmdCancel.setValue(true);
    EXPECT_FALSE(dialog().isLoaded());
    expectHeadings({"Name", "Location/Address", "Comments", "Phone No."});
    EXPECT_EQ(stored("Name"), QStringLiteral("<missing>"));
}

// Renamed on the English desk, then the French build started: the labels
// left alone read as the French build's own, the renamed ones as renamed, and
// an OK on the French desk freezes nothing in French either.
TEST_F(FieldLabelsTest, aLabelLeftAtItsDefaultShowsEachBuildsOwnDefault) {
    loadDesk();
    desk().mnuConfigFieldLabels.choose();
    dialog().txtName.setText(QStringLiteral("Nombre y Apellidos"));
    dialog().txtComments.setText(QStringLiteral("Comentarios del oyente"));
    dialog().cmdOK.setValue(true);
    EXPECT_EQ(stored("Name"), QStringLiteral("Nombre y Apellidos"));
    EXPECT_EQ(stored("Location"), QString());
    EXPECT_EQ(stored("Phone"), QString());
    closeDesk();

    const FrenchHeadings french;
    loadDesk();
    const Headings inFrench{QStringLiteral("Nombre y Apellidos"), QStringLiteral("Lieu/Adresse"),
                            QStringLiteral("Comentarios del oyente"),
                            QStringLiteral(u"N\u00b0 de t\u00e9l\u00e9phone")};
    expectHeadings(inFrench);
    desk().mnuConfigFieldLabels.choose();
    EXPECT_EQ(dialog().txtLocation.text(), QStringLiteral("Lieu/Adresse"));
    dialog().cmdOK.setValue(true);
    expectHeadings(inFrench);
    EXPECT_EQ(stored("Location"), QString());
    EXPECT_EQ(stored("Phone"), QString());
    EXPECT_EQ(stored("Comments"), QStringLiteral("Comentarios del oyente"));
}

// Earlier desks wrote the English defaults into the store for every label
// left alone: they stand for the default, on every build.
TEST_F(FieldLabelsTest, englishDefaultsThatEarlierDesksStoredStandForTheDefault) {
    store("Name", QStringLiteral("Name"));
    store("Location", QStringLiteral("Location/Address"));
    store("Comments", QStringLiteral("Topic"));
    store("Phone", QStringLiteral("Phone No."));
    loadDesk();
    expectHeadings({"Name", "Location/Address", "Topic", "Phone No."});
    closeDesk();

    const FrenchHeadings french;
    loadDesk();
    expectHeadings({QStringLiteral("Nom"), QStringLiteral("Lieu/Adresse"), QStringLiteral("Topic"),
                    QStringLiteral(u"N\u00b0 de t\u00e9l\u00e9phone")});
}

} // namespace
