// Each desk build speaks its own language: this suite is built once per build,
// linked with that build's language library, and reads the main window's texts.

#include "desk/app/InterfaceLanguage.h"
#include "desk/window/ScoraWindow.h"

#include "tests/platform/forms/FormsTest.h"

#include <map>

namespace {

struct BuildTexts {
    bool translated;
    QString options;
    QString perMachine;
    QString hybrid2;
    QString phoneLabel;
};

const std::map<QString, BuildTexts> expectedTexts = {
    {"EN", {false, "&Options", "Per Machine", "Hybrid 2", "Phone No."}},
    {"SP",
     {true, QStringLiteral(u"&Opciones"), QStringLiteral(u"Por equipo"),
      QStringLiteral(u"H\u00edbrido 2"), QStringLiteral(u"N\u00ba de tel\u00e9fono")}},
    {"GR", {true, "&Optionen", "Pro Rechner", "Hybrid 2", "Telefonnr."}},
    {"FR",
     {true, "&Options", "Par machine", "Hybride 2",
      QStringLiteral(u"N\u00b0 de t\u00e9l\u00e9phone")}},
};

// Named after the build (Scora_SP_Language, ...), so each build's result stands apart.
class CALLWRIGHT_LANGUAGE_SUITE : public forms::testing::FormsTest {};

TEST_F(CALLWRIGHT_LANGUAGE_SUITE, theMainWindowSpeaksTheBuildsLanguageUnderTheSameTitle) {
    const BuildTexts& expected = expectedTexts.at(QStringLiteral(CALLWRIGHT_DESK_BUILD));
    ASSERT_EQ(installInterfaceLanguage(), expected.translated);

    ScoraWindow desk;
    desk.load();
    EXPECT_EQ(desk.caption(), QStringLiteral("Callwright 3.5"));
    EXPECT_EQ(desk.mnuOptions.caption(), expected.options);
    EXPECT_EQ(desk.mnuPerMachine.caption(), expected.perMachine);
    EXPECT_EQ(desk.lblHybrid2.caption(), expected.hybrid2);
    EXPECT_EQ(desk.PhoneLabel.caption(), expected.phoneLabel);
    desk.unload();
}

} // namespace
