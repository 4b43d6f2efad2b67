#include "platform/forms/KeyReleaseHoldBack.h"

#include "platform/forms/KeyCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace forms {

namespace {

// How long a key-up waits for its repeat's key-down. Both leave the window
// system together; the wait only covers the toolkit's reading them apart.
constexpr int HoldBackMs = 60;
// The window system stamps a repeat's two events at once, give or take the
// millisecond that may pass between them; no hand lets a key go and presses
// it again that fast.
constexpr unsigned long long RepeatStampSlackMs = 5;
constexpr int FirstPrintable = 32;

struct HeldRelease {
    QPointer<QWidget> target;
    std::unique_ptr<QKeyEvent> event;
};

HeldRelease s_held;
// Counts the key-ups held back, so that the timer of an older one lets none go.
unsigned s_generation = 0;
bool s_lettingGo = false;

bool repeatsHeldRelease(const QKeyEvent& press)
{
    const QKeyEvent& release = *s_held.event;
    return press.type() == QEvent::KeyPress && press.key() == release.key() &&
           press.nativeScanCode() == release.nativeScanCode() &&
           press.timestamp() >= release.timestamp() &&
           press.timestamp() - release.timestamp() <= RepeatStampSlackMs;
}

void sendHeldRelease()
{
    if (!s_held.event)
        return;
    HeldRelease held = std::move(s_held);
    s_held = {};
    if (held.target.isNull())
        return;
    s_lettingGo = true;
    QCoreApplication::sendEvent(held.target.data(), held.event.get());
    s_lettingGo = false;
}

} // namespace

bool holdBackKeyRelease(QWidget* target, const QKeyEvent& release)
{
    if (s_lettingGo || release.isAutoRepeat() || release.timestamp() == 0 || !release.spontaneous())
        return false;
    // Typing keys go up at once: only the keys that work the desk (function
    // keys, Ctrl with a letter) act on their release.
    if (keyAsciiOf(release) >= FirstPrintable)
        return false;
    sendHeldRelease();
    s_held.target = target;
    s_held.event.reset(static_cast<QKeyEvent*>(release.clone()));
    const unsigned generation = ++s_generation;
    QTimer::singleShot(HoldBackMs, QCoreApplication::instance(), [generation] {
        if (generation == s_generation)
            sendHeldRelease();
    });
    return true;
}

void settleHeldKeyRelease(const QKeyEvent& next)
{
    if (!s_held.event || s_lettingGo)
        return;
    if (repeatsHeldRelease(next)) {
        s_held = {};
        return;
    }
    sendHeldRelease();
}

void letHeldKeyReleaseGo()
{
    if (!s_lettingGo)
        sendHeldRelease();
}

void dropHeldKeyRelease()
{
    s_held = {};
    ++s_generation;
}

} // namespace forms
