// Each desk build speaks its own language: this suite is linked once per build
// with that build's language library, and reads the texts of the main
// window and of its login and waiting dialogs.

#include "desk/app/InterfaceLanguage.h"
#include "desk/app/frmScora.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include "tests/desk/fixture/DeskBuildName.h"
#include "tests/platform/forms/FormsTest.h"

#include <map>

namespace {

// One row of what a build should show. The field translated is the result expected from
// installInterfaceLanguage(): false for EN, whose texts are the source texts themselves, and true
// for the other three builds.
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

class LanguageBuildTest : public forms::testing::FormsTest {};

TEST_F(LanguageBuildTest, theMainWindowSpeaksTheBuildsLanguageUnderTheSameTitle) {
    const BuildTexts& expected = expectedTexts.at(QString::fromLatin1(DeskBuildName));
    // The language goes in before the window is built, since tr() looks a text up at the moment it
    // is called. ASSERT stops the test here if the result is wrong, so that a missing translation
    // is not also reported as a series of wrong captions.
    ASSERT_EQ(installInterfaceLanguage(), expected.translated);

    ScoraWindow desk;
    desk.load();
    // The title has no column in the table because it is the same in the four languages.
    EXPECT_EQ(desk.caption(), QStringLiteral("Callwright 3.5"));
    EXPECT_EQ(desk.mnuOptions.caption(), expected.options);
    EXPECT_EQ(desk.mnuPerMachine.caption(), expected.perMachine);
    EXPECT_EQ(desk.lblHybrid2.caption(), expected.hybrid2);
    EXPECT_EQ(desk.PhoneLabel.caption(), expected.phoneLabel);
    desk.unload();
}

// The first four texts are read from the dialogs' own labels. The last two, refused and
// notAttached, are looked up through tr() without bringing up the state that shows them.
struct DialogTexts {
    QString savePassword;
    QString connecting;
    QString showPrompt;
    QString waiting;
    QString refused;
    QString notAttached;
};

// The address, show and host inside these texts are the values the test puts into the session, so
// a change to one of them has to be made in both places.
const std::map<QString, DialogTexts> expectedDialogTexts = {
    {"EN",
     {"Save Password:", "Connectiong to Server 10.0.0.7 ...",
      "Please enter the password for show Sports on host Studio Two.",
      "Waiting for show Sports on host Studio Two...",
      "A connection to the server could not be established!", "Not Attached To A Show"}},
    {"SP",
     {QStringLiteral(u"Guardar contrase\u00f1a:"), "Conectando con el servidor 10.0.0.7 ...",
      QStringLiteral(u"Introduzca la contrase\u00f1a del programa Sports en el host Studio Two."),
      "Esperando el programa Sports en el host Studio Two...",
      QStringLiteral(u"\u00a1No se pudo establecer la conexi\u00f3n con el servidor!"),
      QStringLiteral(u"No conectado a ning\u00fan programa")}},
    {"GR",
     {"Passwort speichern:", "Verbindung mit Server 10.0.0.7 wird hergestellt ...",
      QStringLiteral(
          u"Bitte geben Sie das Passwort f\u00fcr die Sendung Sports auf Host Studio Two ein."),
      "Warte auf Sendung Sports auf Host Studio Two...",
      "Es konnte keine Verbindung zum Server hergestellt werden!", "Mit keiner Sendung verbunden"}},
    {"FR",
     {"Enregistrer le mot de passe :", "Connexion au serveur 10.0.0.7 ...",
      QStringLiteral(
          u"Veuillez saisir le mot de passe de l'\u00e9mission Sports sur l'h\u00f4te Studio Two."),
      QStringLiteral(u"En attente de l'\u00e9mission Sports sur l'h\u00f4te Studio Two..."),
      QStringLiteral(u"Impossible d'\u00e9tablir une connexion avec le serveur !"),
      QStringLiteral(u"Non rattach\u00e9 \u00e0 une \u00e9mission")}},
};

TEST_F(LanguageBuildTest, theLoginAndWaitingDialogsSpeakTheBuildsLanguage) {
    const DialogTexts& expected = expectedDialogTexts.at(QString::fromLatin1(DeskBuildName));
    // The result is not checked again here; the first test already compares it with the table.
    installInterfaceLanguage();

    frmScora desk;
    // The session is filled before the dialogs are fetched, because their labels are expected to
    // name this server, show and host with no further call that passes them in.
    SessionState& session = desk.state.session;
    session.ServerAddress = QStringLiteral("10.0.0.7");
    // PendingShowIndex selects this entry: with index 2, the password prompt must name Sports on
    // Studio Two. The entry takes the host first and the show second.
    session.ShowList[2] = ShowEntry{QStringLiteral("Studio Two"), QStringLiteral("Sports"), 1, 1};
    session.PendingShowIndex = 2;
    SessionDialogs& dialogs = desk.sessionDialogs();

    EXPECT_EQ(dialogs.loginForm.chckSavePass.caption(), expected.savePassword);
    EXPECT_EQ(dialogs.connectServer.Label1.caption(), expected.connecting);
    EXPECT_EQ(dialogs.showLogin.lblMess.caption(), expected.showPrompt);
    // The arguments run the other way round from ShowEntry: show first, then host. Swapping them
    // would still compile, as both are strings, and only the caption would reveal it.
    dialogs.waitForShow.showWaitingFor(QStringLiteral("Sports"), QStringLiteral("Studio Two"));
    EXPECT_EQ(dialogs.waitForShow.lblCap.caption(), expected.waiting);
    // The English text is the lookup key and the class name is its context, so both must match the
    // translation entry exactly. Without a translation tr() returns the key, which is what the EN
    // row expects.
    EXPECT_EQ(LoginForm::tr("A connection to the server could not be established!"),
              expected.refused);
    EXPECT_EQ(ScoraWindow::tr("Not Attached To A Show"), expected.notAttached);
    // The four dialogs are unloaded while the desk that handed them out still exists.
    for (forms::Form* form : std::initializer_list<forms::Form*>{
             &dialogs.loginForm, &dialogs.connectServer, &dialogs.showLogin, &dialogs.waitForShow})
        form->unload();
}

// The caption, line12 and hidden are read from the loaded dialog; noneVisible is looked up through
// tr(), so no attempt to hide all the lines is needed.
struct VisibleLinesTexts {
    QString caption;
    QString line12;
    QString hidden;
    QString noneVisible;
};

const std::map<QString, VisibleLinesTexts> expectedVisibleLinesTexts = {
    {"EN", {"Visible Lines", "Line 12", "Hidden", "At least one line must be visible"}},
    {"SP",
     {QStringLiteral(u"L\u00edneas visibles"), QStringLiteral(u"L\u00ednea 12"), "Oculta",
      QStringLiteral(u"Al menos una l\u00ednea debe estar visible")}},
    {"GR",
     {"Sichtbare Leitungen", "Leitung 12", "Ausgeblendet",
      "Mindestens eine Leitung muss sichtbar sein"}},
    {"FR",
     {"Lignes visibles", "Ligne 12", QStringLiteral(u"Masqu\u00e9e"),
      QStringLiteral(u"Au moins une ligne doit \u00eatre visible")}},
};

TEST_F(LanguageBuildTest, theVisibleLinesDialogSpeaksTheBuildsLanguage) {
    const VisibleLinesTexts& expected =
        expectedVisibleLinesTexts.at(QString::fromLatin1(DeskBuildName));
    installInterfaceLanguage();

    frmScora desk;
    frmLineVisible& dialog = desk.lineVisibleDialog();
    dialog.load();
    EXPECT_EQ(dialog.caption(), expected.caption);
    EXPECT_EQ(dialog.Label1[11].caption(), expected.line12);
    // Entry 1 is the second choice in the list of the first line's box.
    EXPECT_EQ(dialog.cmbVisible[0].list(1), expected.hidden);
    EXPECT_EQ(frmLineVisible::tr("At least one line must be visible"), expected.noneVisible);
    dialog.unload();
}

// The first four texts belong to the dial pad, while linkDown is a text of the main window.
struct DialPadTexts {
    QString caption;
    QString numberLabel;
    QString redial;
    QString numberTip;
    QString linkDown;
};

const std::map<QString, DialPadTexts> expectedDialPadTexts = {
    {"EN",
     {"Dial", "Phone Number:", "Redial", "Type the number you wish to dial or use the keypad.",
      "Link to server is down!"}},
    {"SP",
     {"Marcar", QStringLiteral(u"N\u00famero de tel\u00e9fono:"), "Volver a marcar",
      QStringLiteral(u"Escriba el n\u00famero que desea marcar o use el teclado."),
      QStringLiteral(u"Conexi\u00f3n al servidor Ca\u00edda!")}},
    {"GR",
     {QStringLiteral(u"W\u00e4hlen"), "Telefonnummer:", "Wahlwiederholung",
      QStringLiteral(u"Geben Sie die zu w\u00e4hlende Nummer ein oder benutzen Sie die Tastatur."),
      "Link zum Server funktioniert nicht!"}},
    {"FR",
     {"Composer", QStringLiteral(u"Num\u00e9ro de t\u00e9l\u00e9phone :"), "Rappeler",
      QStringLiteral(u"Tapez le num\u00e9ro \u00e0 composer ou utilisez le clavier."),
      QStringLiteral(u"D\u00e9connect\u00e9 du Serveur!")}},
};

TEST_F(LanguageBuildTest, theDialPadSpeaksTheBuildsLanguage) {
    const DialPadTexts& expected = expectedDialPadTexts.at(QString::fromLatin1(DeskBuildName));
    installInterfaceLanguage();

    frmScora desk;
    DialForm& pad = desk.dialForm();
    pad.load();
    EXPECT_EQ(pad.caption(), expected.caption);
    EXPECT_EQ(pad.lblPhoneNo.caption(), expected.numberLabel);
    EXPECT_EQ(pad.RedialButton.caption(), expected.redial);
    EXPECT_EQ(pad.PhoneNoCombo.toolTipText(), expected.numberTip);
    // The keypad's captions are the same in every build.
    EXPECT_EQ(pad.PhButton[2].caption(), QStringLiteral("  2  ABC"));
    // This text is looked up in the context of ScoraWindow, not DialForm; the same words under
    // another class would be a separate translation entry.
    EXPECT_EQ(ScoraWindow::tr("Link to server is down!"), expected.linkDown);
    pad.unload();
}

} // namespace
