#pragma once

// The test server's class and interfaces, shared by the module (TestServer.cpp)
// and the tests that drive it.

#include "platform/com/Dispatch.h"
#include "platform/com/DualInterface.h"

inline constexpr CLSID CLSID_TestSource{
    0x5D0B7C21, 0x4E9A, 0x4C1F, {0x8B, 0x36, 0x2A, 0x90, 0x61, 0xF4, 0x0C, 0x17}};
inline constexpr IID DIID__ITestSourceEvents{
    0x5D0B7C22, 0x4E9A, 0x4C1F, {0x8B, 0x36, 0x2A, 0x90, 0x61, 0xF4, 0x0C, 0x17}};

inline constexpr char kTestSourceProgId[] = "CallwrightTest.Source.1";
inline constexpr char kTestSourceIndependentProgId[] = "CallwrightTest.Source";
inline constexpr char16_t kTestSourceIndependentProgIdWide[] = u"CallwrightTest.Source";

// Dispatch ids of ITestSource.
enum TestSourceMethod : DISPID {
    kEcho = 1,        // Echo(BSTR text, INT number, I2 small, BOOL flag): raises Echoed
    kFail = 2,        // Fail(I4 code): returns code
    kStartTicker = 3, // StartTicker(INT count): a thread of the module calls Tick count times
    kTick = 4,        // Tick(INT n): raises Ticked(n)
    kStopTicker = 5,  // StopTicker(): waits, letting calls in, until that thread is done
};

// Dispatch ids of _ITestSourceEvents.
enum TestSourceEvent : DISPID {
    kEchoed = 1, // Echoed(BSTR text, INT number, I2 small, BOOL flag)
    kTicked = 2, // Ticked(INT n)
};

// Set to make the module's DllRegisterServer fail with E_UNEXPECTED.
inline constexpr char kFailRegistrationVariable[] = "CALLWRIGHT_TEST_FAIL_REGISTRATION";

class ITestSource : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid{
        0x5D0B7C23, 0x4E9A, 0x4C1F, {0x8B, 0x36, 0x2A, 0x90, 0x61, 0xF4, 0x0C, 0x17}};
    static const com::DualInterface<ITestSource>& dispatchInterface();

    virtual HRESULT Echo(BSTR text, INT number, SHORT small, VARIANT_BOOL flag) = 0;
    virtual HRESULT Fail(LONG code) = 0;
    virtual HRESULT StartTicker(INT count) = 0;
    virtual HRESULT Tick(INT n) = 0;
    virtual HRESULT StopTicker() = 0;

protected:
    ~ITestSource() = default;
};
