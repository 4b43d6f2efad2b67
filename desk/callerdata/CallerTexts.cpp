/*
 * Carries caller fields between this desk's grid and the other desks, with CallerRecords as the
 * shared memory of what was last exchanged. A finished edit is compared with the record, stored
 * there and posted; a relayed text goes the other way, into the record and then into the grid.
 * Because reception updates the record too, ending an edit on a cell that still holds the received
 * text posts nothing back.
 */
#include "desk/callerdata/CallerTexts.h"

#include "desk/callerdata/CallerDataDesk.h"
#include "desk/callerdata/CallerGridFields.h"
#include "desk/callerdata/CallerRecordFields.h"
#include "desk/callerdata/CallerTextPost.h"
#include "desk/callerdata/Chat.h"
#include "desk/lineboard/LineModel.h"
#include "desk/lineboard/LinkStatus.h"
#include "desk/logging/VbConversions.h"
#include "desk/logging/objSysLogger.h"
#include "desk/state/DeskState.h"
#include "desk/window/ScoraWindow.h"

#include <optional>

namespace {

// Finds the field by column key, not by a fixed position, so it doesn't depend on the order of the
// columns. A column that is no caller field gives nullopt.
std::optional<CallerField> fieldOfColumn(const forms::FlexGrid& grid, std::int32_t col) {
    for (CallerField field : CallerFieldsInOrder) {
        if (grid.colIndex(CallerFieldKey(field)) == col)
            return field;
    }
    return std::nullopt;
}

void receiveCallerField(CallerDataDesk& desk, CallerField field, std::int32_t line,
                        const QString& text) {
    // The line number comes from another desk and becomes an array index below, where a negative
    // value would turn into a huge one.
    if (line < 0 || line >= LineSlotCount)
        return;
    const QString value = trimBlanks(text);
    CallerRecordField(desk.state.callerData.CallerRecords[static_cast<std::size_t>(line)], field) =
        value;
    // The record above is updated even while the grid is disabled; only the display is skipped.
    if (desk.window.DataGrid.isEnabled())
        desk.fields.setField(field, line, value);
}

} // namespace

void DataGrid_AfterEdit(CallerDataDesk& desk, std::int32_t Row, std::int32_t Col) {
    forms::FlexGrid& grid = desk.window.DataGrid;
    objSysLogger().QuickLog_DataEdited(Row, desk.fields.GetFieldName(Col),
                                       grid.textMatrix(Row, Col));
    const std::int32_t line = Row - 1;
    // LineCount limits the edit to the lines of the session, LineSlotCount keeps the index inside
    // the record array.
    if (line < 0 || line >= desk.state.session.LineCount || line >= LineSlotCount)
        return;
    const std::optional<CallerField> field = fieldOfColumn(grid, Col);
    if (!field)
        return;
    const QString value = desk.fields.field(*field, line);
    QString& told = CallerRecordField(
        desk.state.callerData.CallerRecords[static_cast<std::size_t>(line)], *field);
    if (value == told)
        return;
    told = value;
    PostCallerField(desk, *field, line, value);
}

void DataGrid_CellChanged(CallerDataDesk& desk, std::int32_t Row, std::int32_t Col) {
    objSysLogger().QuickLog_DataChanged(Row, desk.fields.GetFieldName(Col),
                                        desk.window.DataGrid.textMatrix(Row, Col));
}

void Scora_SendText(CallerDataDesk& desk, std::int32_t nSession, std::int32_t nTextType,
                    const QString& strText, std::int32_t nLine) {
    objSysLogger().QuickLog_ReceivedFromDll(
        QStringLiteral("Text - Session=") + QString::number(nSession) + QStringLiteral(",Line=") +
        QString::number(nLine) + QStringLiteral(",TextType=") + GetTextTypeString(nTextType) +
        QStringLiteral(",Text=") + strText);
    // Any text that arrives shows that the link works, so this comes before the type is looked at
    // and holds for unknown types too.
    ShowLinkUp(desk.window, desk.state.session.ServerAddress);
    switch (nTextType) {
    case static_cast<std::int32_t>(TextType::Name):
    case static_cast<std::int32_t>(TextType::Location):
    case static_cast<std::int32_t>(TextType::Comments):
    case static_cast<std::int32_t>(TextType::Phone):
        // The cast relies on TextType and CallerField numbering these four fields alike, as
        // PostCallerField does when it sends.
        receiveCallerField(desk, static_cast<CallerField>(nTextType), nLine, strText);
        break;
    case static_cast<std::int32_t>(TextType::Message):
        ReceiveChatLine(desk, strText);
        break;
    case static_cast<std::int32_t>(TextType::HB_Disconnect):
        // The callback is optional; calling an empty std::function would throw.
        if (desk.ArmStationLossWatch)
            desk.ArmStationLossWatch();
        break;
    default:
        break;
    }
}
