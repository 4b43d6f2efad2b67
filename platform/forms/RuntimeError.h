#pragma once

// The run-time error of the desk: what the forms layer raises where the desk's
// code traps errors and reads their number and description. A desk handler
// that traps errors catches RuntimeError; one that does not lets it pass to its
// caller. An error that reaches the event loop is fatal (see UnhandledError.h).

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace forms {

// The numbers this layer raises, with the run-time's usual meaning.
namespace errors {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t ControlArrayElementMissing = 340;
inline constexpr std::int32_t ObjectAlreadyLoaded = 360;
inline constexpr std::int32_t CannotUnloadDesignElement = 362;
inline constexpr std::int32_t InvalidPropertyValue = 380;
inline constexpr std::int32_t FormAlreadyDisplayed = 400;
inline constexpr std::int32_t InvalidPicture = 481;
inline constexpr std::int32_t CancelSelected = 32755;
} // namespace errors

class RuntimeError : public std::exception {
public:
    // An empty description takes the standard text of the number.
    explicit RuntimeError(std::int32_t number, QString description = {});

    std::int32_t number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::int32_t m_number;
    QString m_description;
    std::string m_what;
};

// The standard description of a number, or "Application-defined or object-defined error".
QString standardDescription(std::int32_t number);

// Raises the error: throws RuntimeError.
[[noreturn]] void raiseError(std::int32_t number, QString description = {});

} // namespace forms
