#pragma once

// The logging subsystem traps every error it meets, reads it and drops it, so
// that logging never disturbs the desk: trapErrors runs an operation that way.

#include <exception>
#include <utility>

template <typename Operation> void trapErrors(Operation&& operation) noexcept {
    try {
        std::forward<Operation>(operation)();
    } catch (const std::exception&) {
        // Deliberately dropped: a failure of the log is reported nowhere.
    }
}
