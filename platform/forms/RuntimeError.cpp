/*
 * Builds the exception that carries an error number with its text, and throws it through
 * raiseError; a caller that gives no description gets the one standardDescription holds for the
 * number.
 */
#include "platform/forms/RuntimeError.h"

#include <utility>

namespace forms {

// The members are built in the order they are declared, so m_description is settled before m_what
// reads it. RuntimeError(380) thus reads "Run-time error 380: Invalid property value". The
// description goes in with the last arg(), so a "%1" inside it stays as written.
RuntimeError::RuntimeError(std::int32_t number, QString description)
    : m_number(number)
    , m_description(description.isEmpty() ? standardDescription(number) : std::move(description))
    , m_what(QStringLiteral("Run-time error %1: %2").arg(number).arg(m_description).toStdString())
{
}

QString standardDescription(std::int32_t number)
{
    switch (number) {
    case errors::InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errors::Overflow:
        return QStringLiteral("Overflow");
    case errors::SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case errors::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case errors::FileNotFound:
        return QStringLiteral("File not found");
    case errors::ControlArrayElementMissing:
        return QStringLiteral("Control array element doesn't exist");
    case errors::ObjectAlreadyLoaded:
        return QStringLiteral("Object already loaded");
    case errors::CannotUnloadDesignElement:
        return QStringLiteral("Can't unload controls created at design time");
    case errors::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errors::FormAlreadyDisplayed:
        return QStringLiteral("Form already displayed; can't show modally");
    case errors::InvalidPicture:
        return QStringLiteral("Invalid picture");
    case errors::CancelSelected:
        return QStringLiteral("Cancel was selected.");
    // A number without a text of its own, such as 7, still gets a description, so the result is
    // never empty.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseError(std::int32_t number, QString description)
{
    throw RuntimeError(number, std::move(description));
}

} // namespace forms
