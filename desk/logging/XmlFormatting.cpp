/*
 * Indents a DOM tree by inserting text nodes and then turns it into the bytes of a file. The
 * blanks become part of the tree, so a document is formatted once, just before writing: a second
 * pass over nested elements would add them all again.
 */
#include "desk/logging/XmlFormatting.h"

#include "desk/logging/AnsiText.h"

#include <QDomDocument>
#include <QFileInfo>

#include <vector>

bool SeeIfFileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

void FormatXmlDocument(QDomDocument& document) {
    FormatXmlNode(document.documentElement(), 0);
}

void FormatXmlNode(QDomNode node, int indentation) {
    if (node.isNull() || node.isText())
        return;
    QDomDocument document = node.ownerDocument();
    // Stays true for a node without children, so an empty element gets no line end or blanks
    // inside.
    bool allText = true;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        allText = allText && child.isText();

    if (node.hasChildNodes()) {
        if (!allText)
            node.insertBefore(document.createTextNode(QStringLiteral("\n")), node.firstChild());
        // The children are gathered first because each call below inserts new siblings into the
        // list being walked.
        std::vector<QDomNode> children;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            children.push_back(child);
        for (const QDomNode& child : children)
            FormatXmlNode(child, indentation + 2);
    }
    if (indentation <= 0)
        return;
    QDomNode parent = node.parentNode();
    const QString blanks(indentation, QLatin1Char(' '));
    parent.insertBefore(document.createTextNode(blanks), node);
    // These blanks stand before the closing tag, which has a line of its own when the node holds
    // elements.
    if (!allText)
        node.appendChild(document.createTextNode(blanks));
    parent.insertAfter(document.createTextNode(QStringLiteral("\n")), node);
}

QByteArray xmlFileText(const QDomDocument& document) {
    QString text = document.toString(-1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toAnsi(text + QStringLiteral("\r\n"));
}
