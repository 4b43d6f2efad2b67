#include "platform/forms/CaughtKeys.h"

namespace forms {

// Built without X11: the toolkit is the first to see a key.
void catchKeysWhileModal(std::function<bool(const CaughtKey&)>) {}

bool sendKeyAgain(const CaughtKey&)
{
    return false;
}

bool isKeyComeBack(const CaughtKey&, const QKeyEvent&)
{
    return false;
}

} // namespace forms
