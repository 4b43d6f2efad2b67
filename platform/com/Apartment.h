#pragma once

// Apartments: each thread that uses COM objects calls CoInitialize first, which
// makes it a single-threaded apartment, the home of the objects it creates. Another
// thread reaches such an object only through a marshalled pointer (Marshal.h): its
// calls are queued to the home apartment, and the caller blocks until the home
// thread has run them. The home thread runs them only while it pumps:
// CoPumpIncomingCalls from its event loop, or CoWaitForMultipleHandles while it
// waits. Never inside a call that does not pump.
//
// Thread contract: every function works on the calling thread's own apartment.

#include "platform/com/HResult.h"
#include "platform/win32/WaitableObject.h"

#include <cstddef>
#include <functional>
#include <span>

// S_OK when this makes the thread an apartment, S_FALSE when it already was one
// (each call needs its CoUninitialize).
HRESULT CoInitialize(void* reserved = nullptr);

// The last one ends the apartment: calls still queued to it fail with
// RPC_E_DISCONNECTED, later ones too, and the references marshalled out of it are
// released here, on its own thread.
void CoUninitialize();

// Runs the calls queued to the calling thread's apartment; returns how many ran.
// Runs those that were queued when it began (calls queued meanwhile wake the hook
// again); counts the releases of proxies, which are queued calls too. 0 on a
// thread that is no apartment.
std::size_t CoPumpIncomingCalls();

// Whether a call waits in the calling thread's apartment. Takes no lock, so the
// thread may poll it.
bool CoHasIncomingCalls();

// hook is called (from any thread) each time a call is queued to the calling thread's
// apartment, so an event loop can wake up and call CoPumpIncomingCalls on its own thread.
// An empty hook removes it. Set by the apartment's own thread.
//
// The hook belongs to the thread, so it may be set before CoInitialize and outlives a
// CoUninitialize. It must only wake the loop: not block, not call into this layer.
// Once this returns, the old hook is neither running nor called again.
void CoSetIncomingCallHook(std::function<void()> hook);

// Waits until one of handles is signalled and takes it (as win32::waitForAny does),
// running the calls queued to the calling thread's apartment meanwhile. S_OK with
// *index (if given) the position of that handle; RPC_S_CALLPENDING when timeoutMs
// (INFINITE: never) passed first; E_INVALIDARG without handles. On a thread that
// is no apartment it only waits.
HRESULT CoWaitForMultipleHandles(DWORD timeoutMs, std::span<win32::WaitableObject* const> handles,
                                 std::size_t* index = nullptr);
