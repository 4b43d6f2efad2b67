#pragma once

// The process's parsed hives, one entry per hive file, each valid for the
// file identity it was read at. Also remembers which version of a corrupt
// file has been reported, so the report appears once per version.
//
// Thread contract: every member may be called from any thread.

#include "platform/registry/FileIdentity.h"
#include "platform/registry/HiveSnapshot.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace registry {

class HiveCache {
public:
    static HiveCache& instance();

    struct Entry {
        FileIdentity identity;
        std::shared_ptr<const HiveSnapshot> snapshot;
    };

    std::optional<Entry> find(const std::string& file) const;
    void store(const std::string& file, const FileIdentity& identity,
               std::shared_ptr<const HiveSnapshot> snapshot);

    // True the first time it is asked about this version of the file.
    bool isFirstReport(const std::string& file, const FileIdentity& identity);

private:
    struct Record {
        Entry entry;
        std::optional<FileIdentity> reported;
    };

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Record> m_records;
};

} // namespace registry
