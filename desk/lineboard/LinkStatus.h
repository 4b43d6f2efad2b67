#pragma once

// The connection picture of the main window (StatusIcon): what the handlers
// of the link control's events show once they hear from the server.

#include <QString>

class ScoraWindow;

// "\icons\NetOn.bmp" with the tool tip "Connected to Server:  " and the server.
void ShowLinkUp(ScoraWindow& window, const QString& serverAddress);

// "\icons\NetOff.bmp" with the tool tip "Not Connected To a Server!".
void ShowLinkDown(ScoraWindow& window);

// What a command does when the link control refuses it: the not-connected
// picture and tool tip, and the box "Link to server is down!". Nothing else
// changes and nothing is retried.
void ReportLinkDown(ScoraWindow& window);
