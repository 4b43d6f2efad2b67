#pragma once

// MarshalStream: the IStream that CoMarshalInterThreadInterfaceInStream hands out.
// It carries one stub of the home apartment to the thread that unmarshals it.
//
// Lifetime: reference-counted; a stream released without being unmarshalled
// releases its stub. Thread: made on the home thread, taken on another.
//
// Internal to platform/com.

#include "platform/com/ComObject.h"
#include "platform/com/Marshal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace com {

class StaApartment;

class MarshalStream final : public ComObject<IStream> {
public:
    // Answered by this class only: how an IStream is known to be one of ours.
    static constexpr IID iid{
        0x3F1C5B2A, 0x8D47, 0x4E36, {0x9A, 0x15, 0x6C, 0x2E, 0x70, 0xB4, 0xD9, 0x81}};

    MarshalStream(std::shared_ptr<StaApartment> home, std::uint64_t stub);
    ~MarshalStream() override;

    HRESULT QueryInterface(REFIID riid, void** object) override;

    const std::shared_ptr<StaApartment>& home() const { return m_home; }
    // The stub, handed over once; nullopt afterwards.
    std::optional<std::uint64_t> take();

private:
    const std::shared_ptr<StaApartment> m_home;
    const std::uint64_t m_stub;
    std::atomic<bool> m_taken{false};
};

} // namespace com
