<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>frmScora</name>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Servidor</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Elegir servidor</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Conexión</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Conectar programa</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Cambiar programa</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>No Director (Talent)</source>
        <translation>Sin director (Talento)</translation>
    </message>
    <message>
        <source>Passive Mode</source>
        <translation>Modo pasivo</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>2 Hybrids</source>
        <translation>2 híbridos</translation>
    </message>
    <message>
        <source>4 Hybrids</source>
        <translation>4 híbridos</translation>
    </message>
    <message>
        <source>Caller Data Logging</source>
        <translation>Registro de datos de llamantes</translation>
    </message>
    <message>
        <source>Enable Logging</source>
        <translation>Activar registro</translation>
    </message>
    <message>
        <source>View Caller Log</source>
        <translation>Ver registro de llamantes</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificador del programa</translation>
    </message>
    <message>
        <source>Enable Scheduler</source>
        <translation>Activar planificador</translation>
    </message>
    <message>
        <source>View Show Scheduler</source>
        <translation>Ver planificador del programa</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Etiquetado de líneas</translation>
    </message>
    <message>
        <source>Line Names</source>
        <translation>Nombres de líneas</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Números de líneas</translation>
    </message>
    <message>
        <source>Edit Line Names</source>
        <translation>Editar nombres de líneas</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Application Fonts</source>
        <translation>Fuentes de la aplicación</translation>
    </message>
    <message>
        <source>Line Button Fonts</source>
        <translation>Fuentes de los botones de línea</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Ubicación de la configuración</translation>
    </message>
    <message>
        <source>Per Machine</source>
        <translation>Por equipo</translation>
    </message>
    <message>
        <source>Per Windows User</source>
        <translation>Por usuario de Windows</translation>
    </message>
    <message>
        <source>Enable Line Status Colors</source>
        <translation>Activar colores de estado de línea</translation>
    </message>
    <message>
        <source>Toggle Screen Size</source>
        <translation>Cambiar tamaño de pantalla</translation>
    </message>
    <message>
        <source>User Permissions</source>
        <translation>Permisos de usuario</translation>
    </message>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Configurar señal de vida</translation>
    </message>
    <message>
        <source>Flip Line Controls</source>
        <translation>Invertir controles de línea</translation>
    </message>
    <message>
        <source>Display Clock/Logo</source>
        <translation>Mostrar reloj/logotipo</translation>
    </message>
    <message>
        <source>Show Clock</source>
        <translation>Mostrar reloj</translation>
    </message>
    <message>
        <source>Show Logo</source>
        <translation>Mostrar logotipo</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>Elegir logotipo del usuario</translation>
    </message>
    <message>
        <source>Configure Field Labels</source>
        <translation>Configurar etiquetas de campos</translation>
    </message>
    <message>
        <source>Visible Lines</source>
        <translation>Líneas visibles</translation>
    </message>
    <message>
        <source>Application Log Settings</source>
        <translation>Configuración del registro de la aplicación</translation>
    </message>
    <message>
        <source>Log to File</source>
        <translation>Registrar en archivo</translation>
    </message>
    <message>
        <source>Log to TCP Port 5400</source>
        <translation>Registrar en el puerto TCP 5400</translation>
    </message>
    <message>
        <source>Log to UDP SysLog</source>
        <translation>Registrar en SysLog UDP</translation>
    </message>
    <message>
        <source>Reset Size</source>
        <translation>Restablecer tamaño</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Hybrid %1</source>
        <translation>Híbrido %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Ubicación/Dirección</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>Nº de teléfono</translation>
    </message>
    <message>
        <source>Connected to Server:  </source>
        <translation>Conectado al servidor:  </translation>
    </message>
    <message>
        <source>Click to Put Caller On Hold</source>
        <translation>Clic para poner la llamada en espera</translation>
    </message>
    <message>
        <source>Click to Put Caller On Screened Hold</source>
        <translation>Clic para poner la llamada en espera filtrada</translation>
    </message>
    <message>
        <source>Click to Drop Caller</source>
        <translation>Clic para colgar la llamada</translation>
    </message>
    <message>
        <source> as Producer</source>
        <translation> como productor</translation>
    </message>
    <message>
        <source> as Talent</source>
        <translation> como talento</translation>
    </message>
    <message>
        <source> : No Director as Talent</source>
        <translation> : Sin director, como talento</translation>
    </message>
    <message>
        <source> : Passive Mode</source>
        <translation> : Modo pasivo</translation>
    </message>
    <message>
        <source>No Active Shows Available</source>
        <translation>No hay programas activos</translation>
    </message>
    <message>
        <source> (Talent)</source>
        <translation> (Talento)</translation>
    </message>
    <message>
        <source> (Producer)</source>
        <translation> (Productor)</translation>
    </message>
    <message>
        <source>No Director Attached to Selected Show</source>
        <translation>Ningún director en el programa elegido</translation>
    </message>
    <message>
        <source>Not Connected To A Server</source>
        <translation>No conectado a un servidor</translation>
    </message>
    <message>
        <source>Not Attached To A Show</source>
        <translation>No conectado a ningún programa</translation>
    </message>
    <message>
        <source>Do you want to save current settings?</source>
        <translation>¿Desea guardar la configuración actual?</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Guardar configuración</translation>
    </message>
    <message>
        <source>Not Connected To a Server!</source>
        <translation>No está conectado a un servidor!</translation>
    </message>
    <message>
        <source>Not Connected to a Server!</source>
        <translation>No está conectado a un servidor!</translation>
    </message>
    <message>
        <source>Link to server is down!</source>
        <translation>Conexión al servidor Caída!</translation>
    </message>
    <message>
        <source>Warning: Changing to show </source>
        <translation>Advertencia: cambiar al programa </translation>
    </message>
    <message>
        <source> may result in the loss of current phone calls.</source>
        <translation> puede provocar la pérdida de las llamadas en curso.</translation>
    </message>
    <message>
        <source> Do you want to continue?</source>
        <translation> ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Could not attach to desired director!</source>
        <translation>¡No se pudo conectar con el director deseado!</translation>
    </message>
    <message>
        <source>Could not attach to desired director! Director is not free.</source>
        <translation>¡No se pudo conectar con el director deseado! El director no está libre.</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>¡No se pudo establecer una conexión con el servidor!</translation>
    </message>
    <message>
        <source>Callwright in 24 line mode requires at least 800x600 screen resolution</source>
        <translation>Callwright en modo de 24 líneas requiere una resolución de pantalla de al menos 800x600</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before Caller Data can be logged.</source>
        <translation>No se ha seleccionado ningún archivo de base de datos.  Debe seleccionar un archivo antes de poder registrar los datos de las llamadas.</translation>
    </message>
    <message>
        <source>Caller Logging Error</source>
        <translation>Error del registro de llamadas</translation>
    </message>
    <message>
        <source>The call could not be written to the caller log "%1": %2 - %3  Caller logging is switched off.</source>
        <translation>No se pudo escribir la llamada en el registro de llamadas "%1": %2 - %3  El registro de llamadas se ha desactivado.</translation>
    </message>
    <message>
        <source>The connection to the Helmboard %1 has been lost!</source>
        <translation>¡Se ha perdido la conexión con el Helmboard %1!</translation>
    </message>
    <message>
        <source>Callwright is changing to Passive Mode.</source>
        <translation>Callwright pasa al modo pasivo.</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|JPEG Images (*.jpg)|*.jpg|Bitmap Images (*.bmp)|*.bmp|Gif Images (*.gif)|*.gif|</source>
        <translation>Todos los archivos (*.*)|*.*|Imágenes JPEG (*.jpg)|*.jpg|Imágenes de mapa de bits (*.bmp)|*.bmp|Imágenes GIF (*.gif)|*.gif|</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Cargar imagen</translation>
    </message>
    <message>
        <source>Start of Program</source>
        <translation>Inicio del programa</translation>
    </message>
    <message>
        <source>No Database File selected.  You must first select a file before enabling the Scheduler.</source>
        <translation>No se ha seleccionado ningún archivo de base de datos.  Debe seleccionar un archivo antes de activar el planificador.</translation>
    </message>
    <message>
        <source>Scheduler Error</source>
        <translation>Error del planificador</translation>
    </message>
</context>
<context>
    <name>frmSysLogIP</name>
    <message>
        <source>Enter the IP Address or DNS Name for the Computer to Receive UDP SysLog Messages</source>
        <translation>Introduzca la dirección IP o el nombre DNS del equipo que recibirá los mensajes SysLog por UDP</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Server:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Save Password:</source>
        <translation>Guardar contraseña:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A connection to the server could not be established!</source>
        <translation>¡No se pudo establecer la conexión con el servidor!</translation>
    </message>
    <message>
        <source>Error connecting to the server</source>
        <translation>Error al conectar con el servidor</translation>
    </message>
</context>
<context>
    <name>frmConnectServer</name>
    <message>
        <source>Connectiong to Server %1 ...</source>
        <translation>Conectando con el servidor %1 ...</translation>
    </message>
</context>
<context>
    <name>frmShowLogin</name>
    <message>
        <source>Please enter the password for show %1 on host %2.</source>
        <translation>Introduzca la contraseña del programa %1 en el host %2.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmWaitForShow</name>
    <message>
        <source>Waiting for show %1 on host %2...</source>
        <translation>Esperando el programa %1 en el host %2...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmStartShow</name>
    <message>
        <source>Change Show</source>
        <translation>Cambiar programa</translation>
    </message>
    <message>
        <source>Available Shows:</source>
        <translation>Programas disponibles:</translation>
    </message>
    <message>
        <source>Start Show</source>
        <translation>Iniciar programa</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmLineVisible</name>
    <message>
        <source>Visible Lines</source>
        <translation>Líneas visibles</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Línea %1</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Oculta</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>At least one line must be visible</source>
        <translation>Al menos una línea debe estar visible</translation>
    </message>
</context>
<context>
    <name>DialForm</name>
    <message>
        <source>Dial</source>
        <translation>Marcar</translation>
    </message>
    <message>
        <source>Phone Number:</source>
        <translation>Número de teléfono:</translation>
    </message>
    <message>
        <source>Type the number you wish to dial or use the keypad.</source>
        <translation>Escriba el número que desea marcar o use el teclado.</translation>
    </message>
    <message>
        <source>Redial</source>
        <translation>Volver a marcar</translation>
    </message>
</context>
<context>
    <name>CallerDataViewer</name>
    <message>
        <source>Caller Data Database</source>
        <translation>Base de datos de llamadas</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Todos los archivos (*.*)|*.*|Archivos de base de datos Access (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Caller Data -</source>
        <translation>Datos de llamadas -</translation>
    </message>
</context>
<context>
    <name>frmHeartBeat</name>
    <message>
        <source>Configure Heartbeat</source>
        <translation>Configurar señal de vida</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Heartbeat Interval:</source>
        <translation>Intervalo de señal de vida:</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <source>Number of Retries:</source>
        <translation>Número de reintentos:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmRightsLogin</name>
    <message>
        <source>Please enter the Administrator password to access the User Permissions.</source>
        <translation>Introduzca la contraseña de administrador para acceder a los permisos de usuario.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The password is invalid. Please try again.</source>
        <translation>La contraseña no es válida. Inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>frmUserRights</name>
    <message>
        <source>Server Menu</source>
        <translation>Menú Servidor</translation>
    </message>
    <message>
        <source>Connection Menu</source>
        <translation>Menú Conexión</translation>
    </message>
    <message>
        <source>Options Menu</source>
        <translation>Menú Opciones</translation>
    </message>
    <message>
        <source>Control Buttons</source>
        <translation>Botones de control</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Choose Server</source>
        <translation>Elegir servidor</translation>
    </message>
    <message>
        <source>Connect Show</source>
        <translation>Conectar programa</translation>
    </message>
    <message>
        <source>Change Show</source>
        <translation>Cambiar programa</translation>
    </message>
    <message>
        <source>Helmboard</source>
        <translation>Helmboard</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Caller Logging</source>
        <translation>Registro de llamantes</translation>
    </message>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificador del programa</translation>
    </message>
    <message>
        <source>Line Labeling</source>
        <translation>Etiquetado de líneas</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Configuration Location</source>
        <translation>Ubicación de la configuración</translation>
    </message>
    <message>
        <source>Enable Line Status Color</source>
        <translation>Activar color de estado de línea</translation>
    </message>
    <message>
        <source>Toggle Screen</source>
        <translation>Cambiar pantalla</translation>
    </message>
    <message>
        <source>Record Button</source>
        <translation>Botón Grabar</translation>
    </message>
    <message>
        <source>Busy All Button</source>
        <translation>Botón Ocupar todas</translation>
    </message>
    <message>
        <source>Delay Dump Button</source>
        <translation>Botón Descartar retardo</translation>
    </message>
    <message>
        <source>Dial Button</source>
        <translation>Botón Marcar</translation>
    </message>
    <message>
        <source>Hold Buttons</source>
        <translation>Botones de espera</translation>
    </message>
    <message>
        <source>Drop Buttons</source>
        <translation>Botones de colgar</translation>
    </message>
</context>
<context>
    <name>frmChangePassword</name>
    <message>
        <source>Old Password:</source>
        <translation>Contraseña anterior:</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>Contraseña nueva:</translation>
    </message>
    <message>
        <source>Confirm New Password:</source>
        <translation>Confirmar contraseña nueva:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The old password does not match. Please try again.</source>
        <translation>La contraseña anterior no coincide. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The new passwords do not match. Please try again.</source>
        <translation>Las contraseñas nuevas no coinciden. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The new password could not be saved. The old password is still in force.</source>
        <translation>No se pudo guardar la contraseña nueva. Sigue vigente la contraseña anterior.</translation>
    </message>
</context>
<context>
    <name>frmLineNames</name>
    <message>
        <source>Hybrid %1</source>
        <translation>Híbrido %1</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Línea %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>frmFieldLabel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Location/Address</source>
        <translation>Ubicación/Dirección</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Phone No.</source>
        <translation>Nº de teléfono</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>This application remote-controls the Helmboard stations and the studio units of an Orvane Hubline system for call-screening purposes.</source>
        <translation>Esta aplicación controla a distancia las estaciones Helmboard y las unidades de estudio de un sistema Orvane Hubline para la selección de llamadas.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Información del sistema...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>Screens the callers of broadcast talk shows from every desk of a show.</source>
        <translation>Filtra a los oyentes de los programas de radio desde cada puesto del programa.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible en este momento</translation>
    </message>
</context>
<context>
    <name>ShowScheduler</name>
    <message>
        <source>Show Scheduler</source>
        <translation>Planificador del programa</translation>
    </message>
    <message>
        <source>The event&apos;s text: up to %1 characters</source>
        <translation>Texto del evento: hasta %1 caracteres</translation>
    </message>
    <message>
        <source>Show Start Time:</source>
        <translation>Inicio del programa:</translation>
    </message>
    <message>
        <source>Show Stop Time:</source>
        <translation>Fin del programa:</translation>
    </message>
    <message>
        <source>Scheduler Enabled</source>
        <translation>Planificador activado</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Guardar &amp;como</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Invalid data! The time is incomplete: enter it as hh:nn:ss.</source>
        <translation>¡Datos no válidos! La hora está incompleta: introdúzcala como hh:nn:ss.</translation>
    </message>
    <message>
        <source>Invalid data! Time in End Time field is greater than the Show Stop Time.</source>
        <translation>¡Datos no válidos! La hora del campo Fin es posterior a la hora de fin del programa.</translation>
    </message>
    <message>
        <source>Show Scheduler - </source>
        <translation>Planificador del programa - </translation>
    </message>
    <message>
        <source>End of Program</source>
        <translation>Fin del programa</translation>
    </message>
    <message>
        <source>The schedule could not be saved to '%1': %2</source>
        <translation>No se pudo guardar la planificación en '%1': %2</translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to </source>
        <translation>¿Desea guardar los cambios realizados en </translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Access Database Files (*.mdb)|*.mdb|</source>
        <translation>Todos los archivos (*.*)|*.*|Archivos de base de datos Access (*.mdb)|*.mdb|</translation>
    </message>
    <message>
        <source>The Show Schedule file '%1' could not be created: %2</source>
        <translation>No se pudo crear el archivo de planificación '%1': %2</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>The Show Schedule file '</source>
        <translation>El archivo de planificación '</translation>
    </message>
    <message>
        <source>' could not be opened.</source>
        <translation>' no se pudo abrir.</translation>
    </message>
</context>
</TS>
