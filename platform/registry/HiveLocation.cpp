/*
 * Maps a hive id to the path of its file and to the name of its root key. locate() takes the
 * folder from the environment, the user's configuration folder or a fixed system path, evens out
 * its trailing slashes and appends the file name; folder() later cuts that path apart again.
 * Nothing is kept between calls.
 */
#include "platform/registry/HiveLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace registry {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers, which test only for empty.
    return value ? std::string(value) : std::string();
}

std::string homeFolder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // The strings in entry lie inside buffer, so pw_dir has to be copied into the returned string
    // before the buffer is freed.
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "/";
}

std::string userConfigFolder()
{
    // Relative values are ignored, as the XDG base directory rules say.
    const std::string configHome = environment("XDG_CONFIG_HOME");
    if (!configHome.empty() && configHome.front() == '/')
        return configHome + "/callwright";
    return homeFolder() + "/.config/callwright";
}

const char* fileName(HiveId id)
{
    switch (id) {
    case HiveId::CurrentUser:
        return "user.reg";
    case HiveId::LocalMachine:
        return "machine.reg";
    case HiveId::Users:
        return "users.reg";
    case HiveId::CurrentConfig:
        return "config.reg";
    }
    return "";
}

} // namespace

HiveLocation HiveLocation::locate(HiveId id)
{
    std::string folder = environment("CALLWRIGHT_REGISTRY_DIR");
    if (folder.empty())
        folder = id == HiveId::CurrentUser ? userConfigFolder() : "/var/lib/callwright";
    // "/data//" ends up as "/data/", and a lone "/" is kept, so back() has a character to look at.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.back() != '/')
        folder += '/';
    return HiveLocation{id, folder + fileName(id)};
}

std::string_view HiveLocation::rootName() const
{
    switch (id) {
    case HiveId::CurrentUser:
        return "HKEY_CURRENT_USER";
    case HiveId::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case HiveId::Users:
        return "HKEY_USERS";
    case HiveId::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    return "";
}

std::string HiveLocation::folder() const
{
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/user.reg" the slash is at 0, and substr would give an empty folder.
    return slash == 0 ? "/" : file.substr(0, slash);
}

} // namespace registry
