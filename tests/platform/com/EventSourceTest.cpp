/*
 * Exercises com::EventSource from both ends: a COM object raises two events, and sinks connected
 * to it write what they receive as short strings into a shared journal. The event description
 * built here is what lets a sink turn a dispatch id back into a name and typed arguments. The
 * tests connect sinks with Advise, raise events through the source object, and compare the
 * journal, whose order shows which slot was served first. They also cover connections that change
 * while an event is being delivered, sinks that misbehave, and which references keep the source
 * alive.
 */
#include "platform/com/EventSource.h"

#include "platform/com/ComObject.h"
#include "platform/com/EventSink.h"
#include "platform/com/InterfaceDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::ComPtr;
using com::VariantValue;

constexpr IID kEventsIid{
    0x1E2D3C4B, 0x5A69, 0x4788, {0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0, 0x0F}};
// Differs from kEventsIid only in the last byte, 0x10 against 0x0F, so a lookup that compared less
// than the whole GUID would take one for the other.
constexpr IID kOtherIid{
    0x1E2D3C4B, 0x5A69, 0x4788, {0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0, 0x10}};

enum : DISPID { kSaid = 1, kCounted = 2 };

const com::InterfaceDescription& events() {
    static const com::InterfaceDescription description{
        kEventsIid,
        "_IEvents",
        {
            {kSaid, "Said", {{"who", VT_INT}, {"text", VT_BSTR}}},
            {kCounted, "Counted", {{"n", VT_INT}}},
        }};
    return description;
}

// The object raising the events.
class Source final : public com::ComObject<IConnectionPointContainer> {
public:
    static inline int s_alive = 0;
    Source() { ++s_alive; }
    ~Source() override { --s_alive; }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
        return com::findConnectionPoint({&events}, riid, point);
    }

    void said(LONG who, BSTR text) {
        events.fire(kSaid, {VariantValue::i4(who), VariantValue::bstr(text)});
    }
    void counted(LONG n) { events.fire(kCounted, {VariantValue::i4(n)}); }

    // The base class is constructed before this member, so identity() can be called here. The
    // source needs that identity because its connection point has to keep the whole object alive,
    // not just itself.
    com::EventSource events{*identity(), kEventsIid};
};

// What the sinks saw, in order: "<sink>:<event>(<args>)".
using Journal = std::vector<std::string>;

std::string describe(const com::MethodDescription& event, std::span<VARIANT> args) {
    std::string text = event.name + "(";
    // A text still ending in the opening parenthesis has no argument yet, so 3 and "hello" give
    // "Said(3,hello)" with a single comma. A null BSTR is written as "null" to keep it apart from
    // an empty text. Anything that is not text is read through intVal, so an event with another
    // argument type needs its own branch here.
    for (const VARIANT& arg : args) {
        if (text.back() != '(')
            text += ",";
        if (arg.vt == VT_BSTR)
            text += arg.bstrVal ? std::string(arg.bstrVal, arg.bstrVal + SysStringLen(arg.bstrVal))
                                : "null";
        else
            text += std::to_string(arg.intVal);
    }
    return text + ")";
}

// The journal is captured by reference and must outlive the deliveries to the sink, while name and
// also are copied into it. The entry is written before also runs, so a callback that changes the
// connections finds its own event already recorded.
ComPtr<com::EventSink> recordingSink(Journal& journal, std::string name,
                                     std::function<void()> also = {}) {
    return com::makeComObject<com::EventSink>(
        events(),
        [&journal, name, also](const com::MethodDescription& event, std::span<VARIANT> args) {
            journal.push_back(name + ":" + describe(event, args));
            if (also)
                also();
            return S_OK;
        });
}

class EventSourceTest : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so
    // need a void function. Zero is no valid cookie, which lets tests use it to mean "not
    // connected".
    DWORD advise(IUnknown* sink) {
        DWORD cookie = 0;
        EXPECT_EQ(source->events.Advise(sink, &cookie), S_OK);
        EXPECT_NE(cookie, 0u);
        return cookie;
    }

    ComPtr<Source> source = com::makeComObject<Source>();
    Journal journal;
};

TEST_F(EventSourceTest, raisesEachEventOnEverySinkInSlotOrder) {
    const auto first = recordingSink(journal, "A");
    const auto second = recordingSink(journal, "B");
    const DWORD a = advise(first.get());
    const DWORD b = advise(second.get());
    EXPECT_NE(a, b);

    const com::Bstr hello(u"hello");
    source->said(3, hello.get());
    source->said(4, nullptr);
    source->counted(-9);

    // Both sinks hear one event before the next is raised, A first because it was advised first.
    // The null text arrives as a null BSTR, not as an empty one.
    EXPECT_EQ(journal, (Journal{"A:Said(3,hello)", "B:Said(3,hello)", "A:Said(4,null)",
                                "B:Said(4,null)", "A:Counted(-9)", "B:Counted(-9)"}));
}

// A and B take the first and second slot. Once A is gone, C moves into the first slot and is
// therefore served before B, although it was advised later. Its cookie is still a new one, so a
// stale copy of A's cookie cannot disconnect C.
TEST_F(EventSourceTest, unadviseStopsDeliveryAndAFreedSlotIsReused) {
    const auto a = recordingSink(journal, "A");
    const auto b = recordingSink(journal, "B");
    const auto c = recordingSink(journal, "C");
    const DWORD cookieA = advise(a.get());
    advise(b.get());

    EXPECT_EQ(source->events.Unadvise(cookieA), S_OK);
    EXPECT_EQ(source->events.Unadvise(cookieA), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(source->events.Unadvise(0), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(source->events.Unadvise(12345), CONNECT_E_NOCONNECTION);
    const DWORD cookieC = advise(c.get());
    EXPECT_NE(cookieC, cookieA) << "a cookie is never handed out twice";

    source->counted(1);
    EXPECT_EQ(journal, (Journal{"C:Counted(1)", "B:Counted(1)"}));
    EXPECT_EQ(source->events.connectionCount(), 2u);
}

TEST_F(EventSourceTest, sinksChangedDuringAnEventTakeEffectForTheRest) {
    DWORD cookieB = 0;
    ComPtr<com::EventSink> late = recordingSink(journal, "late");
    const auto a = recordingSink(journal, "A", [&] {
        // True only during the first event: cookieB is zero until B is advised, and the exchange
        // below sets it back to zero, so the second event changes nothing.
        if (cookieB) {
            DWORD ignored = 0;
            // Late is advised while B still holds its slot, which forces it into a new one. With
            // the two calls swapped, late could take B's freed slot, which the running event has
            // not reached yet, and the expected journal would no longer hold.
            source->events.Advise(late.get(), &ignored);
            source->events.Unadvise(std::exchange(cookieB, 0));
        }
    });
    ComPtr<com::EventSink> b = recordingSink(journal, "B");
    advise(a.get());
    cookieB = advise(b.get());
    b.reset(); // the point's reference is the last one

    source->counted(1);
    source->counted(2);
    // B was unadvised (and destroyed) by A before its turn; late, advised during the
    // first event into a new slot, hears only the next one.
    EXPECT_EQ(journal, (Journal{"A:Counted(1)", "A:Counted(2)", "late:Counted(2)"}));
}

// A sink that fails, and one that frees the text it was given.
class RudeSink final : public com::ComObject<IDispatch> {
public:
    // Advise accepts only a sink that answers the source interface, so that IID is mapped to the
    // object's IDispatch. The reference added here belongs to the caller.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object && riid == kEventsIid) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return ComObject::QueryInterface(riid, object);
    }
    HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        // VariantClear frees the text and leaves VT_EMPTY behind. If sinks shared one argument
        // array, the next one would find its arguments gone.
        for (UINT i = 0; i < params->cArgs; ++i)
            VariantClear(&params->rgvarg[i]);
        return E_FAIL;
    }
};

TEST_F(EventSourceTest, eachSinkGetsItsOwnCopiesAndAFailureStopsNobody) {
    const auto rude = com::makeComObject<RudeSink>();
    const auto polite = recordingSink(journal, "P");
    // The rude sink goes first so that its clearing and its E_FAIL both happen before the polite
    // sink's turn.
    advise(rude.get());
    advise(polite.get());
    const com::Bstr text(u"kept");
    source->said(1, text.get());
    EXPECT_EQ(journal, (Journal{"P:Said(1,kept)"}));
}

TEST_F(EventSourceTest, refusesSinksThatDoNotAnswerTheSourceInterface) {
    const auto other = com::makeComObject<Source>();
    // Starts as a nonzero value so that the check below proves a refused Advise resets the cookie.
    DWORD cookie = 7;
    EXPECT_EQ(source->events.Advise(other.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(source->events.Advise(nullptr, &cookie), E_POINTER);
}

TEST_F(EventSourceTest, aConnectionPointFoundByItsInterfaceKeepsTheSourceAlive) {
    // Taken while the fixture's source exists, so it counts that object. It must stay the same
    // after source.reset(), since the connection point still holds a reference, and drop by one
    // once the point goes too.
    const int alive = Source::s_alive;
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(source->FindConnectionPoint(kOtherIid, point.put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(point);
    ASSERT_EQ(source->FindConnectionPoint(kEventsIid, point.put()), S_OK);
    IID iid{};
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, kEventsIid);

    const auto sink = recordingSink(journal, "S");
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    source.reset();
    EXPECT_EQ(Source::s_alive, alive);
    point.reset();
    EXPECT_EQ(Source::s_alive, alive - 1) << "the source goes, and releases its sinks";
}

TEST_F(EventSourceTest, sinkRefusesEventsItsDescriptionDoesNotName) {
    const auto sink = recordingSink(journal, "S");
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // 77 is in neither entry of the description, so the sink answers by itself and the recording
    // handler is not reached, as the empty journal shows.
    EXPECT_EQ(sink->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(journal.empty());
    ComPtr<IDispatch> asSource;
    EXPECT_EQ(sink->QueryInterface(kEventsIid, asSource.putVoid()), S_OK);
}

} // namespace
