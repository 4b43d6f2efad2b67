<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>frmScora</name>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Server</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Server wählen</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Sendung verbinden</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Sendung wechseln</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>No Director (Talent)</source>
        <translation>Kein Director (Talent)</translation>
    </message>
    <message>
        <source>Passive Mode</source>
        <translation>Passiver Modus</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>2 Hybrids</source>
        <translation>2 Hybride</translation>
    </message>
    <message>
        <source>4 Hybrids</source>
        <translation>4 Hybride</translation>
    </message>
    <message>
        <source>Caller Data Logging</source>
        <translation>Anruferdaten protokollieren</translation>
    </message>
    <message>
        <source>Enable Logging</source>
        <translation>Protokollierung einschalten</translation>
    </message>
    <message>
        <source>View Caller Log</source>
        <translation>Anruferprotokoll anzeigen</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Sendungsplaner</translation>
    </message>
    <message>
        <source>Enable Scheduler</source>
        <translation>Planer einschalten</translation>
    </message>
    <message>
        <source>View Show Scheduler</source>
        <translation>Sendungsplaner anzeigen</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Leitungsbeschriftung</translation>
    </message>
    <message>
        <source>Line Names</source>
        <translation>Leitungsnamen</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Leitungsnummern</translation>
    </message>
    <message>
        <source>Edit Line Names</source>
        <translation>Leitungsnamen bearbeiten</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>Application Fonts</source>
        <translation>Programmschriftarten</translation>
    </message>
    <message>
        <source>Line Button Fonts</source>
        <translation>Schriftarten der Leitungstasten</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Speicherort der Einstellungen</translation>
    </message>
    <message>
        <source>Per Machine</source>
        <translation>Pro Rechner</translation>
    </message>
    <message>
        <source>Per Windows User</source>
        <translation>Pro Windows-Benutzer</translation>
    </message>
    <message>
        <source>Enable Line Status Colors</source>
        <translation>Leitungsstatusfarben einschalten</translation>
    </message>
    <message>
        <source>Toggle Screen Size</source>
        <translation>Bildschirmgröße umschalten</translation>
    </message>
    <message>
        <source>User Permissions</source>
        <translation>Benutzerrechte</translation>
    </message>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Heartbeat konfigurieren</translation>
    </message>
    <message>
        <source>Flip Line Controls</source>
        <translation>Leitungstasten spiegeln</translation>
    </message>
    <message>
        <source>Display Clock/Logo</source>
        <translation>Uhr/Logo anzeigen</translation>
    </message>
    <message>
        <source>Show Clock</source>
        <translation>Uhr anzeigen</translation>
    </message>
    <message>
        <source>Show Logo</source>
        <translation>Logo anzeigen</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>Benutzerlogo festlegen</translation>
    </message>
    <message>
        <source>Configure Field Labels</source>
        <translation>Feldbezeichnungen konfigurieren</translation>
    </message>
    <message>
        <source>Visible Lines</source>
        <translation>Sichtbare Leitungen</translation>
    </message>
    <message>
        <source>Application Log Settings</source>
        <translation>Einstellungen des Anwendungsprotokolls</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>In Datei protokollieren</translation>
    </message>
    <message>
        <source>Log to TCP Port 5400</source>
        <translation>An TCP-Port 5400 protokollieren</translation>
    </message>
    <message>
        <source>Log to UDP SysLog</source>
        <translation>An UDP-SysLog protokollieren</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Größe zurücksetzen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Hybrid %1</source>
        <translation>Hybrid %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Ort/Adresse</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>Telefonnr.</translation>
    </message>
    <message>
        <source>Connected to Server:  </source>
        <translation>Mit Server verbunden:  </translation>
    </message>
    <message>
        <source>Click to Put Caller On Hold</source>
        <translation>Klicken, um den Anrufer zu halten</translation>
    </message>
    <message>
        <source>Click to Put Caller On Screened Hold</source>
        <translation>Klicken, um den Anrufer gefiltert zu halten</translation>
    </message>
    <message>
        <source>Click to Drop Caller</source>
        <translation>Klicken, um den Anrufer zu trennen</translation>
    </message>
    <message>
        <source> as Producer</source>
        <translation> als Produzent</translation>
    </message>
    <message>
        <source> as Talent</source>
        <translation> als Moderator</translation>
    </message>
    <message>
        <source> : No Director as Talent</source>
        <translation> : Ohne Regie als Moderator</translation>
    </message>
    <message>
        <source> : Passive Mode</source>
        <translation> : Passiver Modus</translation>
    </message>
    <message>
        <source>No Active Shows Available</source>
        <translation>Keine aktiven Sendungen</translation>
    </message>
    <message>
        <source> (Talent)</source>
        <translation> (Moderator)</translation>
    </message>
    <message>
        <source> (Producer)</source>
        <translation> (Produzent)</translation>
    </message>
    <message>
        <source>No Director Attached to Selected Show</source>
        <translation>Keine Regie an der gewählten Sendung</translation>
    </message>
    <message>
        <source>Not Connected To A Server</source>
        <translation>Mit keinem Server verbunden</translation>
    </message>
    <message>
        <source>Not Attached To A Show</source>
        <translation>Mit keiner Sendung verbunden</translation>
    </message>
    <message>
        <source>Do you want to save current settings?</source>
        <translation>Möchten Sie die aktuellen Einstellungen speichern?</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Not Connected To a Server!</source>
        <translation>Zu keinem Server verbunden!</translation>
    </message>
    <message>
        <source>Not Connected to a Server!</source>
        <translation>Zu keinem Server verbunden!</translation>
    </message>
    <message>
        <source>Link to server is down!</source>
        <translation>Link zum Server funktioniert nicht!</translation>
    </message>
    <message>
        <source>Warning: Changing to show </source>
        <translation>Warnung: Der Wechsel zur Sendung </translation>
    </message>
    <message>
        <source> may result in the loss of current phone calls.</source>
        <translation> kann laufende Anrufe beenden.</translation>
    </message>
    <message>
        <source> Do you want to continue?</source>
        <translation> Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Could not attach to desired director!</source>
        <translation>Verbindung zur gewünschten Regie nicht möglich!</translation>
    </message>
    <message>
        <source>Could not attach to desired director! Director is not free.</source>
        <translation>Verbindung zur gewünschten Regie nicht möglich! Die Regie ist nicht frei.</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>Es konnte keine Verbindung zum Server hergestellt werden!</translation>
    </message>
    <message>
        <source>Callwright in 24 line mode requires at least 800x600 screen resolution</source>
        <translation>Callwright benötigt im 24-Leitungen-Modus eine Bildschirmauflösung von mindestens 800x600</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before Caller Data can be logged.</source>
        <translation>Keine Datenbankdatei ausgewählt.  Sie müssen zuerst eine Datei auswählen, bevor Anruferdaten protokolliert werden können.</translation>
    </message>
    <message>
        <source>Caller Logging Error</source>
        <translation>Fehler bei der Anruferprotokollierung</translation>
    </message>
    <message>
        <source>The call could not be written to the caller log "%1": %2 - %3  Caller logging is switched off.</source>
        <translation>Der Anruf konnte nicht in das Anruferprotokoll "%1" geschrieben werden: %2 - %3  Die Anruferprotokollierung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>The connection to the Helmboard %1 has been lost!</source>
        <translation>Die Verbindung zum Helmboard %1 wurde unterbrochen!</translation>
    </message>
    <message>
        <source>Callwright is changing to Passive Mode.</source>
        <translation>Callwright wechselt in den passiven Modus.</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Bitmap Images (*.bmp)|*.bmp|Gif Images (*.gif)|*.gif|</source>
        <translation>Alle Dateien (*.*)|*.*|JPEG-Bilder (*.jpg)|*.jpg|Bitmap-Bilder (*.bmp)|*.bmp|GIF-Bilder (*.gif)|*.gif|</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Start of Program</source>
        <translation>Sendungsbeginn</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before enabling the Scheduler.</source>
        <translation>Keine Datenbankdatei ausgewählt.  Sie müssen zuerst eine Datei auswählen, bevor Sie den Sendeplaner einschalten.</translation>
    </message>
    <message>
        <source>Scheduler Error</source>
        <translation>Fehler des Sendeplaners</translation>
    </message>
</context>
<context>
    <name>frmSysLogIP</name>
    <message>
        <source>Enter the IP Address or DNS Name for the Computer to Receive UDP SysLog Messages</source>
        <translation>Geben Sie die IP-Adresse oder den DNS-Namen des Computers ein, der die UDP-SysLog-Meldungen empfangen soll</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Save Password:</source>
        <translation>Passwort speichern:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>Es konnte keine Verbindung zum Server hergestellt werden!</translation>
    </message>
    <message>
        <source>Error connecting to the server</source>
        <translation>Fehler beim Verbinden mit dem Server</translation>
    </message>
</context>
<context>
    <name>frmConnectServer</name>
    <message>
        <source>Connectiong to Server %1 ...</source>
        <translation>Verbindung mit Server %1 wird hergestellt ...</translation>
    </message>
</context>
<context>
    <name>frmShowLogin</name>
    <message>
        <source>Please enter the password for show %1 on host %2.</source>
        <translation>Bitte geben Sie das Passwort für die Sendung %1 auf Host %2 ein.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmWaitForShow</name>
    <message>
        <source>Waiting for show %1 on host %2...</source>
        <translation>Warte auf Sendung %1 auf Host %2...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmStartShow</name>
    <message>
        <source>Change Show</source>
        <translation>Sendung wechseln</translation>
    </message>
    <message>
        <source>Available Shows:</source>
        <translation>Verfügbare Sendungen:</translation>
    </message>
    <message>
        <source>Start Show</source>
        <translation>Sendung starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmLineVisible</name>
    <message>
        <source>Visible Lines</source>
        <translation>Sichtbare Leitungen</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Leitung %1</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>At least one line must be visible</source>
        <translation>Mindestens eine Leitung muss sichtbar sein</translation>
    </message>
</context>
<context>
    <name>DialForm</name>
    <message>
        <source>Dial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Phone Number:</source>
        <translation>Telefonnummer:</translation>
    </message>
    <message>
        <source>Type the number you wish to dial or use the keypad.</source>
        <translation>Geben Sie die zu wählende Nummer ein oder benutzen Sie die Tastatur.</translation>
    </message>
    <message>
        <source>Redial</source>
        <translation>Wahlwiederholung</translation>
    </message>
</context>
<context>
    <name>CallerDataViewer</name>
    <message>
        <source>Caller Data Database</source>
        <translation>Anruferdatenbank</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Alle Dateien (*.*)|*.*|Access-Datenbankdateien (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Caller Data -</source>
        <translation>Anruferdaten -</translation>
    </message>
</context>
<context>
    <name>frmHeartBeat</name>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Heartbeat konfigurieren</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Eingeschaltet</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>Heartbeat Interval:</source>
        <translation>Heartbeat-Intervall:</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Number of Retries:</source>
        <translation>Anzahl der Wiederholungen:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmRightsLogin</name>
    <message>
        <source>Please enter the Administrator password to access the User Permissions.</source>
        <translation>Bitte geben Sie das Administratorpasswort ein, um die Benutzerrechte zu bearbeiten.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The password is invalid. Please try again.</source>
        <translation>Das Passwort ist ungültig. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>frmUserRights</name>
    <message>
        <source>Server Menu</source>
        <translation>Menü Server</translation>
    </message>
    <message>
        <source>Connection Menu</source>
        <translation>Menü Verbindung</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menü Optionen</translation>
    </message>
    <message>
        <source>Control Buttons</source>
        <translation>Steuertasten</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Server wählen</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Sendung verbinden</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Sendung wechseln</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Caller Logging</source>
        <translation>Anruferprotokoll</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Sendungsplaner</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Leitungsbeschriftung</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Speicherort der Einstellungen</translation>
    </message>
    <message>
        <source>Enable Line Status Color</source>
        <translation>Leitungsstatusfarbe einschalten</translation>
    </message>
    <message>
        <source>Toggle Screen</source>
        <translation>Bildschirm umschalten</translation>
    </message>
    <message>
        <source>Record Button</source>
        <translation>Taste Aufnahme</translation>
    </message>
    <message>
        <source>Busy All Button</source>
        <translation>Taste Alle besetzt</translation>
    </message>
    <message>
        <source>Delay Dump Button</source>
        <translation>Taste Verzögerung verwerfen</translation>
    </message>
    <message>
        <source>Dial Button</source>
        <translation>Taste Wählen</translation>
    </message>
    <message>
        <source>Hold Buttons</source>
        <translation>Haltetasten</translation>
    </message>
    <message>
        <source>Drop Buttons</source>
        <translation>Auflegetasten</translation>
    </message>
</context>
<context>
    <name>frmChangePassword</name>
    <message>
        <source>Old Password:</source>
        <translation>Altes Passwort:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>Confirm New Password:</source>
        <translation>Neues Passwort bestätigen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The old password does not match. Please try again.</source>
        <translation>Das alte Passwort stimmt nicht. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The new passwords do not match. Please try again.</source>
        <translation>Die neuen Passwörter stimmen nicht überein. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The new password could not be saved. The old password is still in force.</source>
        <translation>Das neue Passwort konnte nicht gespeichert werden. Das alte Passwort gilt weiterhin.</translation>
    </message>
</context>
<context>
    <name>frmLineNames</name>
    <message>
        <source>Hybrid %1</source>
        <translation>Hybrid %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Leitung %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>frmFieldLabel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Ort/Adresse</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>Telefonnr.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>This application remote-controls the Helmboard stations and the studio units of an Orvane Hubline system for call-screening purposes.</source>
        <translation>Diese Anwendung steuert die Helmboard-Stationen und die Studioeinheiten eines Orvane-Hubline-Systems zur Anrufervorauswahl fern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Info über %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Screens the callers of broadcast talk shows from every desk of a show.</source>
        <translation>Wählt die Anrufer von Talksendungen an jedem Platz der Sendung vor.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Die Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>ShowScheduler</name>
    <message>
        <source>Show Scheduler</source>
        <translation>Sendeplaner</translation>
    </message>
    <message>
        <source>The event&apos;s text: up to %1 characters</source>
        <translation>Text des Ereignisses: bis zu %1 Zeichen</translation>
    </message>
    <message>
        <source>Show Start Time:</source>
        <translation>Sendungsbeginn:</translation>
    </message>
    <message>
        <source>Show Stop Time:</source>
        <translation>Sendungsende:</translation>
    </message>
    <message>
        <source>Scheduler Enabled</source>
        <translation>Sendeplaner eingeschaltet</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Invalid data! The time is incomplete: enter it as hh:nn:ss.</source>
        <translation>Ungültige Daten! Die Zeit ist unvollständig: geben Sie sie als hh:nn:ss ein.</translation>
    </message>
    <message>
        <source>Invalid data! Time in End Time field is greater than the Show Stop Time.</source>
        <translation>Ungültige Daten! Die Zeit im Feld Ende liegt nach dem Sendungsende.</translation>
    </message>
    <message>
        <source>Show Scheduler - </source>
        <translation>Sendeplaner - </translation>
    </message>
    <message>
        <source>End of Program</source>
        <translation>Sendungsende</translation>
    </message>
    <message>
        <source>The schedule could not be saved to '%1': %2</source>
        <translation>Der Sendeplan konnte nicht in '%1' gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to </source>
        <translation>Möchten Sie die Änderungen speichern an </translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Alle Dateien (*.*)|*.*|Access-Datenbankdateien (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>The Show Schedule file '%1' could not be created: %2</source>
        <translation>Die Sendeplandatei '%1' konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>The Show Schedule file '</source>
        <translation>Die Sendeplandatei '</translation>
    </message>
    <message>
        <source>' could not be opened.</source>
        <translation>' konnte nicht geöffnet werden.</translation>
    </message>
</context>
</TS>
