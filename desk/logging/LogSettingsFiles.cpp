/*
 * Reads and writes the log-type rows, the log groups and the client objects as XML. Reading goes
 * from parseFile, which decodes and parses the whole file, through forEachElement to one loader
 * per kind of item; writing builds a complete document and passes it to writeDocument. Settings
 * rows only replace rows the table already has, while groups and clients replace the caller's
 * lists. The loaders match names in lower case, so the names the writers use must stay in step
 * with them.
 */
#include "desk/logging/LogSettingsFiles.h"

#include "desk/logging/AnsiText.h"
#include "desk/logging/VbConversions.h"
#include "desk/logging/XmlFormatting.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

#include <functional>
#include <optional>

namespace {

// The name given must be in lower case already, since only the node's own name is lowered.
bool isNamed(const QDomNode& node, QLatin1String lowerName) {
    return node.isElement() && node.nodeName().toLower() == lowerName;
}

// Runs visit for every element child of parent.
void forEachElement(const QDomNode& parent, const std::function<void(const QDomElement&)>& visit) {
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            visit(child.toElement());
    }
}

std::optional<QDomDocument> parseFile(const QString& path) {
    if (!SeeIfFileExists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDomDocument document;
    // The bytes are decoded before parsing, so the parser gets text and the encoding in the XML
    // declaration has no effect.
    if (!document.setContent(fromAnsi(file.readAll())))
        return std::nullopt;
    return document;
}

// Collects the values in a fresh entry and stores it in the table only at the end, so a conversion
// error on the way leaves the row as it was. The row is replaced whole: a child element that is
// missing gives that field its default, not the row's former value.
void SetLogItemXML(const QDomElement& item, LogTypeTable& table) {
    std::int32_t number = 0;
    LogTypeEntry values;
    forEachElement(item, [&](const QDomElement& e) {
        const QString name = e.nodeName().toLower();
        if (name == QLatin1String("number"))
            number = CLng(e.text());
        else if (name == QLatin1String("header"))
            values.Header = e.text();
        else if (name == QLatin1String("description"))
            values.Description = e.text();
        else if (name == QLatin1String("enabled"))
            values.Enabled = CBool(e.text());
        else if (name == QLatin1String("loggroup"))
            values.LogGroup = trimBlanks(e.text());
        else if (name == QLatin1String("loggrouptype"))
            values.LogGroupType = GetGroupTypeValue(e.text());
    });
    // The number stays 0 when the item has no Number element, so this drops such items along with
    // those numbered 0 or less.
    if (number <= 0)
        return;
    // A number the table does not know is ignored; the file cannot add log types.
    const int row = table.findRow(number);
    if (row < 0)
        return;
    values.Number = number;
    table.rows[static_cast<std::size_t>(row)] = values;
}

clsSysLogGroup LoadXMLGroup(const QDomElement& element) {
    clsSysLogGroup group;
    // The loader needs a new group to hold one object from the start: the first ItemName fills it,
    // and each later one adds another. The flag lies outside the inner loop, so the count runs on
    // when a group has several IncludedObject elements.
    bool firstName = true;
    forEachElement(element, [&](const QDomElement& e) {
        const QString name = e.nodeName().toLower();
        if (name == QLatin1String("name"))
            group.strLogGroupName = e.text();
        else if (name == QLatin1String("description"))
            group.strLogGroupDescription = e.text();
        else if (name == QLatin1String("loggrouptype"))
            group.LogGroupType = GetGroupTypeValue(e.text());
        else if (name == QLatin1String("includedobject")) {
            forEachElement(e, [&](const QDomElement& item) {
                if (isNamed(item, QLatin1String("itemname"))) {
                    if (!firstName)
                        group.arrObjects.push_back(IncludedObject{});
                    group.arrObjects.back().name = item.text();
                    firstName = false;
                } else if (isNamed(item, QLatin1String("itemid"))) {
                    // An ID goes to the object named last, so each ItemID must follow its own
                    // ItemName, the order in which writeLogGroupsFile puts them.
                    group.arrObjects.back().id = item.text();
                }
            });
        }
    });
    return group;
}

clsSysLogClientApp LoadXMLClientObject(const QDomElement& element) {
    clsSysLogClientApp client;
    forEachElement(element, [&](const QDomElement& e) {
        const QString name = e.nodeName().toLower();
        if (name == QLatin1String("name"))
            client.strClientName = e.text();
        else if (name == QLatin1String("description"))
            client.strClientDescription = e.text();
        else if (name == QLatin1String("address"))
            client.strClientAddress = e.text();
        else if (name == QLatin1String("clienttype"))
            client.enmClientType = CLng(Val(e.text()));
    });
    return client;
}

QDomElement appendTextElement(QDomDocument& document, QDomElement& parent, const QString& name,
                              const QString& text) {
    // A QDomElement is a handle to a shared node, so the element returned can still be given
    // children after it has been appended. Empty text gives an element with no text node.
    QDomElement element = document.createElement(name);
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
    return element;
}

void writeDocument(const QString& path, QDomDocument& document) {
    FormatXmlDocument(document);
    // Failures are dropped, as every operation of the log settings drops them;
    // QSaveFile keeps the old file unless the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(xmlFileText(document));
    file.commit();
}

} // namespace

QString logSettingsFilePath(const QString& appFolder, const QString& fileName) {
    // The folder is joined as it stands, so it must bring its own trailing separator: "desk/"
    // works, while "desk" would run into the file name.
    if (!trimBlanks(appFolder).isEmpty())
        return appFolder + fileName;
    QString folder = QDir::currentPath();
    // The current path normally has no trailing slash, but a root folder does, and must not get a
    // second one.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + fileName;
}

void readLogSettingsFile(const QString& path, LogTypeTable& table) {
    const auto document = parseFile(path);
    if (!document)
        return;
    // The name of the root element is not checked. Items apply in file order, so of two with the
    // same number the later one wins.
    forEachElement(document->documentElement(), [&](const QDomElement& e) {
        if (!isNamed(e, QLatin1String("logitem")))
            return;
        try {
            SetLogItemXML(e, table);
        } catch (const std::exception&) {
            // An item that cannot be converted is skipped as a whole.
        }
    });
}

void readLogGroupsFile(const QString& path, std::vector<clsSysLogGroup>& groups,
                       std::vector<clsSysLogClientApp>& clients) {
    const auto document = parseFile(path);
    if (!document)
        return;
    // The lists are emptied only once the file has parsed, so an unreadable file keeps what the
    // caller had, while a valid one without groups or clients leaves them empty.
    groups.clear();
    clients.clear();
    forEachElement(document->documentElement(), [&](const QDomElement& e) {
        if (isNamed(e, QLatin1String("group"))) {
            groups.push_back(LoadXMLGroup(e));
            return;
        }
        if (!isNamed(e, QLatin1String("clientobjects")))
            return;
        forEachElement(e, [&](const QDomElement& client) {
            if (client.nodeName() != QLatin1String("Client"))
                return;
            try {
                // The client is added only after it has been read completely, so an error leaves
                // no half-filled entry in the list.
                clients.push_back(LoadXMLClientObject(client));
            } catch (const std::exception&) {
                // A ClientType beyond 32 bits makes the client unreadable: it is left out.
            }
        });
    });
}

void writeLogSettingsFile(const QString& path, const LogTypeTable& table) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("LogSettings"));
    document.appendChild(root);
    for (const LogTypeEntry& row : table.rows) {
        // Rows numbered 0 are left out; the reader would ignore them anyway.
        if (row.Number == 0)
            continue;
        QDomElement item = appendTextElement(document, root, QStringLiteral("LogItem"), {});
        appendTextElement(document, item, QStringLiteral("Number"), QString::number(row.Number));
        appendTextElement(document, item, QStringLiteral("Header"), row.Header);
        appendTextElement(document, item, QStringLiteral("Description"), row.Description);
        appendTextElement(document, item, QStringLiteral("Enabled"),
                          row.Enabled ? QStringLiteral("True") : QStringLiteral("False"));
        appendTextElement(document, item, QStringLiteral("LogGroup"), row.LogGroup);
        appendTextElement(document, item, QStringLiteral("LogGroupType"),
                          GetGroupTypeName(row.LogGroupType));
    }
    writeDocument(path, document);
}

void writeLogGroupsFile(const QString& path, const std::vector<clsSysLogGroup>& groups,
                        const std::vector<clsSysLogClientApp>& clients) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("LogGroups"));
    document.appendChild(root);
    for (const clsSysLogGroup& group : groups) {
        QDomElement g = appendTextElement(document, root, QStringLiteral("Group"), {});
        appendTextElement(document, g, QStringLiteral("Name"), group.strLogGroupName);
        appendTextElement(document, g, QStringLiteral("Description"), group.strLogGroupDescription);
        appendTextElement(document, g, QStringLiteral("LogGroupType"),
                          GetGroupTypeName(group.LogGroupType));
        // All objects of a group share one IncludedObject element, as a flat run of pairs: two
        // objects give ItemName, ItemID, ItemName, ItemID.
        QDomElement included = appendTextElement(document, g, QStringLiteral("IncludedObject"), {});
        for (const IncludedObject& object : group.arrObjects) {
            // A blank object is dropped together with its ID. A group read without any ItemName
            // still holds one such object, which must not come back as an empty pair.
            if (trimBlanks(object.name).isEmpty())
                continue;
            appendTextElement(document, included, QStringLiteral("ItemName"), object.name);
            appendTextElement(document, included, QStringLiteral("ItemID"), object.id);
        }
    }
    // This element is written even when there are no clients; the reader looks for Client elements
    // only inside it.
    QDomElement clientObjects =
        appendTextElement(document, root, QStringLiteral("ClientObjects"), {});
    for (const clsSysLogClientApp& client : clients) {
        QDomElement c = appendTextElement(document, clientObjects, QStringLiteral("Client"), {});
        appendTextElement(document, c, QStringLiteral("Name"), client.strClientName);
        appendTextElement(document, c, QStringLiteral("Description"), client.strClientDescription);
        appendTextElement(document, c, QStringLiteral("Address"), client.strClientAddress);
        appendTextElement(document, c, QStringLiteral("ClientType"),
                          QString::number(client.enmClientType));
    }
    writeDocument(path, document);
}
