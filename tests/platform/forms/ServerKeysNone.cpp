#include "tests/platform/forms/ServerKeys.h"

// Built without X11: there is no server to send keys through.
ServerKeys::ServerKeys() = default;
ServerKeys::~ServerKeys() = default;
void ServerKeys::type(std::uint32_t, const std::string&) {}
void ServerKeys::pressReturn(std::uint32_t) {}
void ServerKeys::press(std::uint32_t, std::uint8_t) {}
std::uint8_t ServerKeys::keycodeOf(std::uint32_t)
{
    return 0;
}
