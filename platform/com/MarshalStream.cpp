/*
 * Hands one stub of the home apartment to whichever thread calls take first; a stream destroyed
 * untaken gives its stub back through releaseStub.
 */
#include "platform/com/MarshalStream.h"

#include "platform/com/StaApartment.h"

#include <utility>

namespace com {

MarshalStream::MarshalStream(std::shared_ptr<StaApartment> home, std::uint64_t stub)
    : m_home(std::move(home))
    , m_stub(stub) {}

MarshalStream::~MarshalStream() {
    if (!m_taken)
        m_home->releaseStub(m_stub);
}

HRESULT MarshalStream::QueryInterface(REFIID riid, void** object) {
    if (object && riid == iid) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(riid, object);
}

std::optional<std::uint64_t> MarshalStream::take() {
    // The exchange is atomic, so of two racing callers one sees false and gets the stub.
    if (m_taken.exchange(true))
        return std::nullopt;
    return m_stub;
}

} // namespace com
