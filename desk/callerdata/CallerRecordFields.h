#pragma once

// A caller record's field by CallerField: what every desk of the show was
// last told of that field of the line.

#include "desk/callerdata/CallerGridFields.h"
#include "desk/state/CallerDataState.h"

QString& CallerRecordField(CallerRecord& record, CallerField field);
const QString& CallerRecordField(const CallerRecord& record, CallerField field);
