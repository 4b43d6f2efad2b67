/*
 * Keeps one record per hive path behind a single mutex: the last stored snapshot with its identity
 * and, separately, the version last reported. Callers compare identities themselves, since find
 * returns whatever was stored last.
 */
#include "platform/registry/HiveCache.h"

namespace registry {

HiveCache& HiveCache::instance()
{
    static HiveCache cache;
    return cache;
}

std::optional<HiveCache::Entry> HiveCache::find(const std::string& file) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_records.find(file);
    // isFirstReport can create a record before a snapshot is stored; such a record counts as
    // absent.
    if (it == m_records.end() || !it->second.entry.snapshot)
        return std::nullopt;
    return it->second.entry;
}

void HiveCache::store(const std::string& file, const FileIdentity& identity,
                      std::shared_ptr<const HiveSnapshot> snapshot)
{
    std::lock_guard lock(m_mutex);
    // Replaces the entry alone, so what was reported survives a new snapshot.
    m_records[file].entry = Entry{identity, std::move(snapshot)};
}

bool HiveCache::isFirstReport(const std::string& file, const FileIdentity& identity)
{
    std::lock_guard lock(m_mutex);
    std::optional<FileIdentity>& reported = m_records[file].reported;
    if (reported && *reported == identity)
        return false;
    reported = identity;
    return true;
}

} // namespace registry
