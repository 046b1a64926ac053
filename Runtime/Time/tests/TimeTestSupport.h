#pragma once
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"

// The time tests start the object model with the time manager's class and run the manager through
// every binary backend.
namespace timetests
{
using objecttransfertests::Bytes;
using objecttransfertests::ExpectRoundTripInEveryBackend;
using objecttransfertests::NewReset;
using objecttransfertests::Owned;
using objecttransfertests::SwapByTree;
} // namespace timetests
