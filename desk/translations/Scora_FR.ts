<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>frmScora</name>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Serveur</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Choisir le serveur</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Connexion</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Connecter l'émission</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Changer d'émission</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>No Director (Talent)</source>
        <translation>Aucun director (Talent)</translation>
    </message>
    <message>
        <source>Passive Mode</source>
        <translation>Mode passif</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>2 Hybrids</source>
        <translation>2 hybrides</translation>
    </message>
    <message>
        <source>4 Hybrids</source>
        <translation>4 hybrides</translation>
    </message>
    <message>
        <source>Caller Data Logging</source>
        <translation>Journal des données d'appelants</translation>
    </message>
    <message>
        <source>Enable Logging</source>
        <translation>Activer le journal</translation>
    </message>
    <message>
        <source>View Caller Log</source>
        <translation>Afficher le journal des appelants</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificateur d'émission</translation>
    </message>
    <message>
        <source>Enable Scheduler</source>
        <translation>Activer le planificateur</translation>
    </message>
    <message>
        <source>View Show Scheduler</source>
        <translation>Afficher le planificateur d'émission</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Étiquetage des lignes</translation>
    </message>
    <message>
        <source>Line Names</source>
        <translation>Noms des lignes</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Numéros des lignes</translation>
    </message>
    <message>
        <source>Edit Line Names</source>
        <translation>Modifier les noms des lignes</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Application Fonts</source>
        <translation>Polices de l'application</translation>
    </message>
    <message>
        <source>Line Button Fonts</source>
        <translation>Polices des boutons de ligne</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Emplacement de la configuration</translation>
    </message>
    <message>
        <source>Per Machine</source>
        <translation>Par machine</translation>
    </message>
    <message>
        <source>Per Windows User</source>
        <translation>Par utilisateur Windows</translation>
    </message>
    <message>
        <source>Enable Line Status Colors</source>
        <translation>Activer les couleurs d'état des lignes</translation>
    </message>
    <message>
        <source>Toggle Screen Size</source>
        <translation>Basculer la taille de l'écran</translation>
    </message>
    <message>
        <source>User Permissions</source>
        <translation>Droits des utilisateurs</translation>
    </message>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Configurer le signal de vie</translation>
    </message>
    <message>
        <source>Flip Line Controls</source>
        <translation>Inverser les commandes de ligne</translation>
    </message>
    <message>
        <source>Display Clock/Logo</source>
        <translation>Afficher horloge/logo</translation>
    </message>
    <message>
        <source>Show Clock</source>
        <translation>Afficher l'horloge</translation>
    </message>
    <message>
        <source>Show Logo</source>
        <translation>Afficher le logo</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>Choisir le logo de l'utilisateur</translation>
    </message>
    <message>
        <source>Configure Field Labels</source>
        <translation>Configurer les libellés des champs</translation>
    </message>
    <message>
        <source>Visible Lines</source>
        <translation>Lignes visibles</translation>
    </message>
    <message>
        <source>Application Log Settings</source>
        <translation>Paramètres du journal de l'application</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Journal dans un fichier</translation>
    </message>
    <message>
        <source>Log to TCP Port 5400</source>
        <translation>Journal sur le port TCP 5400</translation>
    </message>
    <message>
        <source>Log to UDP SysLog</source>
        <translation>Journal vers SysLog UDP</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Rétablir la taille</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Hybrid %1</source>
        <translation>Hybride %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Lieu/Adresse</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>N° de téléphone</translation>
    </message>
    <message>
        <source>Connected to Server:  </source>
        <translation>Connecté au serveur :  </translation>
    </message>
    <message>
        <source>Click to Put Caller On Hold</source>
        <translation>Cliquer pour mettre l'appelant en attente</translation>
    </message>
    <message>
        <source>Click to Put Caller On Screened Hold</source>
        <translation>Cliquer pour mettre l'appelant en attente filtrée</translation>
    </message>
    <message>
        <source>Click to Drop Caller</source>
        <translation>Cliquer pour raccrocher l'appelant</translation>
    </message>
    <message>
        <source> as Producer</source>
        <translation> en producteur</translation>
    </message>
    <message>
        <source> as Talent</source>
        <translation> en animateur</translation>
    </message>
    <message>
        <source> : No Director as Talent</source>
        <translation> : Sans régie, en animateur</translation>
    </message>
    <message>
        <source> : Passive Mode</source>
        <translation> : Mode passif</translation>
    </message>
    <message>
        <source>No Active Shows Available</source>
        <translation>Aucune émission active</translation>
    </message>
    <message>
        <source> (Talent)</source>
        <translation> (Animateur)</translation>
    </message>
    <message>
        <source> (Producer)</source>
        <translation> (Producteur)</translation>
    </message>
    <message>
        <source>No Director Attached to Selected Show</source>
        <translation>Aucune régie pour l'émission choisie</translation>
    </message>
    <message>
        <source>Not Connected To A Server</source>
        <translation>Non connecté à un serveur</translation>
    </message>
    <message>
        <source>Not Attached To A Show</source>
        <translation>Non rattaché à une émission</translation>
    </message>
    <message>
        <source>Do you want to save current settings?</source>
        <translation>Voulez-vous enregistrer les paramètres actuels ?</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>Not Connected To a Server!</source>
        <translation>Non connecté a un Serveur!</translation>
    </message>
    <message>
        <source>Not Connected to a Server!</source>
        <translation>Non connecté a un Serveur!</translation>
    </message>
    <message>
        <source>Link to server is down!</source>
        <translation>Déconnecté du Serveur!</translation>
    </message>
    <message>
        <source>Warning: Changing to show </source>
        <translation>Attention : passer à l'émission </translation>
    </message>
    <message>
        <source> may result in the loss of current phone calls.</source>
        <translation> peut couper les appels en cours.</translation>
    </message>
    <message>
        <source> Do you want to continue?</source>
        <translation> Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Could not attach to desired director!</source>
        <translation>Impossible de se rattacher à la régie voulue !</translation>
    </message>
    <message>
        <source>Could not attach to desired director! Director is not free.</source>
        <translation>Impossible de se rattacher à la régie voulue ! La régie n'est pas libre.</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>Impossible d'établir une connexion avec le serveur !</translation>
    </message>
    <message>
        <source>Callwright in 24 line mode requires at least 800x600 screen resolution</source>
        <translation>Callwright en mode 24 lignes nécessite une résolution d'écran d'au moins 800x600</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before Caller Data can be logged.</source>
        <translation>Aucun fichier de base de données sélectionné.  Vous devez d'abord sélectionner un fichier avant de pouvoir journaliser les données des appelants.</translation>
    </message>
    <message>
        <source>Caller Logging Error</source>
        <translation>Erreur du journal des appelants</translation>
    </message>
    <message>
        <source>The call could not be written to the caller log "%1": %2 - %3  Caller logging is switched off.</source>
        <translation>L'appel n'a pas pu être écrit dans le journal des appelants "%1" : %2 - %3  La journalisation des appelants est désactivée.</translation>
    </message>
    <message>
        <source>The connection to the Helmboard %1 has been lost!</source>
        <translation>La connexion au Helmboard %1 a été perdue !</translation>
    </message>
    <message>
        <source>Callwright is changing to Passive Mode.</source>
        <translation>Callwright passe en mode passif.</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Bitmap Images (*.bmp)|*.bmp|Gif Images (*.gif)|*.gif|</source>
        <translation>Tous les fichiers (*.*)|*.*|Images JPEG (*.jpg)|*.jpg|Images bitmap (*.bmp)|*.bmp|Images GIF (*.gif)|*.gif|</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Charger une image</translation>
    </message>
    <message>
        <source>Start of Program</source>
        <translation>Début de l'émission</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before enabling the Scheduler.</source>
        <translation>Aucun fichier de base de données sélectionné.  Vous devez d'abord sélectionner un fichier avant d'activer le planificateur.</translation>
    </message>
    <message>
        <source>Scheduler Error</source>
        <translation>Erreur du planificateur</translation>
    </message>
</context>
<context>
    <name>frmSysLogIP</name>
    <message>
        <source>Enter the IP Address or DNS Name for the Computer to Receive UDP SysLog Messages</source>
        <translation>Entrez l&apos;adresse IP ou le nom DNS de l&apos;ordinateur qui recevra les messages SysLog UDP</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Nom d'utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Save Password:</source>
        <translation>Enregistrer le mot de passe :</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>Impossible d'établir une connexion avec le serveur !</translation>
    </message>
    <message>
        <source>Error connecting to the server</source>
        <translation>Erreur lors de la connexion au serveur</translation>
    </message>
</context>
<context>
    <name>frmConnectServer</name>
    <message>
        <source>Connectiong to Server %1 ...</source>
        <translation>Connexion au serveur %1 ...</translation>
    </message>
</context>
<context>
    <name>frmShowLogin</name>
    <message>
        <source>Please enter the password for show %1 on host %2.</source>
        <translation>Veuillez saisir le mot de passe de l'émission %1 sur l'hôte %2.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmWaitForShow</name>
    <message>
        <source>Waiting for show %1 on host %2...</source>
        <translation>En attente de l'émission %1 sur l'hôte %2...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmStartShow</name>
    <message>
        <source>Change Show</source>
        <translation>Changer d'émission</translation>
    </message>
    <message>
        <source>Available Shows:</source>
        <translation>Émissions disponibles :</translation>
    </message>
    <message>
        <source>Start Show</source>
        <translation>Lancer l'émission</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmLineVisible</name>
    <message>
        <source>Visible Lines</source>
        <translation>Lignes visibles</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Masquée</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>At least one line must be visible</source>
        <translation>Au moins une ligne doit être visible</translation>
    </message>
</context>
<context>
    <name>DialForm</name>
    <message>
        <source>Dial</source>
        <translation>Composer</translation>
    </message>
    <message>
        <source>Phone Number:</source>
        <translation>Numéro de téléphone :</translation>
    </message>
    <message>
        <source>Type the number you wish to dial or use the keypad.</source>
        <translation>Tapez le numéro à composer ou utilisez le clavier.</translation>
    </message>
    <message>
        <source>Redial</source>
        <translation>Rappeler</translation>
    </message>
</context>
<context>
    <name>CallerDataViewer</name>
    <message>
        <source>Caller Data Database</source>
        <translation>Base de données des appelants</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Tous les fichiers (*.*)|*.*|Fichiers de base de données Access (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Caller Data -</source>
        <translation>Données des appelants -</translation>
    </message>
</context>
<context>
    <name>frmHeartBeat</name>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Configurer le signal de vie</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Heartbeat Interval:</source>
        <translation>Intervalle du signal de vie :</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>Number of Retries:</source>
        <translation>Nombre de tentatives :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmRightsLogin</name>
    <message>
        <source>Please enter the Administrator password to access the User Permissions.</source>
        <translation>Veuillez saisir le mot de passe administrateur pour accéder aux droits des utilisateurs.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The password is invalid. Please try again.</source>
        <translation>Le mot de passe n'est pas valide. Veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>frmUserRights</name>
    <message>
        <source>Server Menu</source>
        <translation>Menu Serveur</translation>
    </message>
    <message>
        <source>Connection Menu</source>
        <translation>Menu Connexion</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menu Options</translation>
    </message>
    <message>
        <source>Control Buttons</source>
        <translation>Boutons de commande</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Choisir le serveur</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Connecter l'émission</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Changer d'émission</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Caller Logging</source>
        <translation>Journal des appelants</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificateur d'émission</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Étiquetage des lignes</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Emplacement de la configuration</translation>
    </message>
    <message>
        <source>Enable Line Status Color</source>
        <translation>Activer la couleur d'état des lignes</translation>
    </message>
    <message>
        <source>Toggle Screen</source>
        <translation>Basculer l'écran</translation>
    </message>
    <message>
        <source>Record Button</source>
        <translation>Bouton Enregistrer</translation>
    </message>
    <message>
        <source>Busy All Button</source>
        <translation>Bouton Tout occupé</translation>
    </message>
    <message>
        <source>Delay Dump Button</source>
        <translation>Bouton Purge du délai</translation>
    </message>
    <message>
        <source>Dial Button</source>
        <translation>Bouton Composer</translation>
    </message>
    <message>
        <source>Hold Buttons</source>
        <translation>Boutons d'attente</translation>
    </message>
    <message>
        <source>Drop Buttons</source>
        <translation>Boutons de raccrochage</translation>
    </message>
</context>
<context>
    <name>frmChangePassword</name>
    <message>
        <source>Old Password:</source>
        <translation>Ancien mot de passe :</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Confirm New Password:</source>
        <translation>Confirmer le nouveau mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The old password does not match. Please try again.</source>
        <translation>L'ancien mot de passe ne correspond pas. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The new passwords do not match. Please try again.</source>
        <translation>Les nouveaux mots de passe ne correspondent pas. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The new password could not be saved. The old password is still in force.</source>
        <translation>Le nouveau mot de passe n'a pas pu être enregistré. L'ancien mot de passe reste en vigueur.</translation>
    </message>
</context>
<context>
    <name>frmLineNames</name>
    <message>
        <source>Hybrid %1</source>
        <translation>Hybride %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>frmFieldLabel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Lieu/Adresse</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>N° de téléphone</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>This application remote-controls the Helmboard stations and the studio units of an Orvane Hubline system for call-screening purposes.</source>
        <translation>Cette application pilote à distance les postes Helmboard et les unités de studio d'un système Orvane Hubline pour le filtrage des appels.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Infos &amp;système...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Screens the callers of broadcast talk shows from every desk of a show.</source>
        <translation>Filtre les auditeurs des émissions de libre antenne depuis chaque poste de l'émission.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système ne sont pas disponibles pour le moment</translation>
    </message>
</context>
<context>
    <name>ShowScheduler</name>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificateur d'émission</translation>
    </message>
    <message>
        <source>The event&apos;s text: up to %1 characters</source>
        <translation>Texte de l&apos;événement : jusqu&apos;à %1 caractères</translation>
    </message>
    <message>
        <source>Show Start Time:</source>
        <translation>Début de l'émission :</translation>
    </message>
    <message>
        <source>Show Stop Time:</source>
        <translation>Fin de l'émission :</translation>
    </message>
    <message>
        <source>Scheduler Enabled</source>
        <translation>Planificateur activé</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Invalid data! The time is incomplete: enter it as hh:nn:ss.</source>
        <translation>Données non valides ! L'heure est incomplète : saisissez-la sous la forme hh:nn:ss.</translation>
    </message>
    <message>
        <source>Invalid data! Time in End Time field is greater than the Show Stop Time.</source>
        <translation>Données non valides ! L'heure du champ Fin est postérieure à la fin de l'émission.</translation>
    </message>
    <message>
        <source>Show Scheduler - </source>
        <translation>Planificateur d'émission - </translation>
    </message>
    <message>
        <source>End of Program</source>
        <translation>Fin de l'émission</translation>
    </message>
    <message>
        <source>The schedule could not be saved to '%1': %2</source>
        <translation>Le planning n'a pas pu être enregistré dans '%1' : %2</translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to </source>
        <translation>Voulez-vous enregistrer les modifications apportées à </translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Tous les fichiers (*.*)|*.*|Fichiers de base de données Access (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>The Show Schedule file '%1' could not be created: %2</source>
        <translation>Le fichier de planning '%1' n'a pas pu être créé : %2</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>The Show Schedule file '</source>
        <translation>Le fichier de planning '</translation>
    </message>
    <message>
        <source>' could not be opened.</source>
        <translation>' n'a pas pu être ouvert.</translation>
    </message>
</context>
</TS>
