#pragma once

// The helpers of the logging settings files: a file test, and the indentation
// of a document before it is written (two blanks per level below the root,
// every element on a line of its own, a leaf's text on the line of its tags).
//
// The line ends inserted are single LFs: Qt would write a CR in a text node as
// a character reference, so the writer turns each LF of the finished text into
// CR LF (xmlFileText).

#include <QByteArray>
#include <QString>

class QDomDocument;
class QDomNode;

// True when the file exists; false on any error.
bool SeeIfFileExists(const QString& path);

void FormatXmlDocument(QDomDocument& document);
void FormatXmlNode(QDomNode node, int indentation);

// The document's text with CR LF line ends and a final line end, in the ANSI code page.
QByteArray xmlFileText(const QDomDocument& document);
