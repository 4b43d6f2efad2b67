#include "desk/logging/modSATimer.h"

#include "desk/logging/clsSATimer.h"

#include "platform/forms/DeskClock.h"

#include <QString>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// The system's shortest timer period; shorter and negative intervals run at it.
constexpr std::int32_t MinimumPeriodMs = 10;

struct SATimerModule {
    // The system's side: one clock timer per id handed out.
    std::map<std::int32_t, std::unique_ptr<forms::ClockTimer>> systemTimers;
    std::int32_t lastId = 0;
    std::optional<std::map<QString, std::shared_ptr<clsSATimer>>> TimerRegistry;
};

// Never destroyed: a timer object may stop its system timer from a destructor
// that runs while the program ends, after ordinary statics are gone.
SATimerModule& module() {
    static auto* const state = new SATimerModule;
    return *state;
}

QString registryKey(std::int32_t id) {
    return QString::number(id);
}

std::int32_t setSystemTimer(std::int32_t interval) {
    auto& m = module();
    std::int32_t id = m.lastId;
    do {
        id = id == INT32_MAX ? 1 : id + 1;
    } while (m.systemTimers.contains(id));
    auto clockTimer = forms::deskClock().createTimer([id] { SATimer_Occurred(id); });
    clockTimer->start(std::chrono::milliseconds(std::max(interval, MinimumPeriodMs)));
    m.systemTimers.emplace(id, std::move(clockTimer));
    m.lastId = id;
    return id;
}

void killSystemTimer(std::int32_t id) {
    // The clock timer is destroyed outside the map, so a tick it delivers
    // meanwhile finds no entry.
    auto& timers = module().systemTimers;
    const auto it = timers.find(id);
    if (it == timers.end())
        return;
    const auto clockTimer = std::move(it->second);
    timers.erase(it);
}

} // namespace

void CreateSATimer(const std::shared_ptr<clsSATimer>& timer, std::int32_t interval) {
    try {
        auto& registry = module().TimerRegistry;
        if (!registry)
            registry.emplace();
        timer->setID(setSystemTimer(interval));
        if (timer->ID() > 0)
            registry->insert_or_assign(registryKey(timer->ID()), timer);
    } catch (const std::exception&) {
        // Trapped as the module traps every error: the timer reads as stopped.
    }
}

void DestroySATimer(clsSATimer& timer) {
    try {
        auto& m = module();
        const std::int32_t id = timer.ID();
        killSystemTimer(id);
        timer.setID(0);
        if (!m.TimerRegistry)
            return;
        // The registry's reference may be the last one: release it after the
        // entry is gone and the object is stopped.
        std::shared_ptr<clsSATimer> released;
        if (const auto it = m.TimerRegistry->find(registryKey(id)); it != m.TimerRegistry->end()) {
            released = std::move(it->second);
            m.TimerRegistry->erase(it);
        }
        if (m.TimerRegistry->empty())
            m.TimerRegistry.reset();
    } catch (const std::exception&) {
        // Trapped: what was done stays done.
    }
}

void SATimer_Occurred(std::int32_t timerId) {
    std::shared_ptr<clsSATimer> timer;
    {
        const auto& registry = module().TimerRegistry;
        if (!registry)
            return;
        const auto it = registry->find(registryKey(timerId));
        if (it == registry->end())
            return;
        timer = it->second;
    }
    timer->RaiseTimerEvent();
}

bool TimerRegistryExists() {
    return module().TimerRegistry.has_value();
}

int TimerRegistryCount() {
    const auto& registry = module().TimerRegistry;
    return registry ? static_cast<int>(registry->size()) : 0;
}
