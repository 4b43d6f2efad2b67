#pragma once

// The errors that the link control reports itself, as SendError messages of
// session 0, with the text that goes with each.

#include "platform/win32/WinTypes.h"

namespace linkctl {

enum class TransportErrorCode : DWORD {
    ConnectSucceeded = 98,
    ConnectFailed = 98001,
    ReadFailed = 98002,
    WriteFailed = 98003,
    UnparsableMessage = 98004,
    DataParseError = 98005,
};

constexpr const char* transportErrorText(TransportErrorCode code) {
    switch (code) {
    case TransportErrorCode::ConnectSucceeded:
        return "Socket connect success";
    case TransportErrorCode::ConnectFailed:
        return "Socket connect failed";
    case TransportErrorCode::ReadFailed:
        return "Socket read failed";
    case TransportErrorCode::WriteFailed:
        return "Socket write failed";
    case TransportErrorCode::UnparsableMessage:
        return "Unable to parse message data";
    case TransportErrorCode::DataParseError:
        return "Data parse error";
    }
    return "";
}

} // namespace linkctl
