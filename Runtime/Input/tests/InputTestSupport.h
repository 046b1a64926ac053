#pragma once
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"

// The input tests start the object model with the input module (the input manager's class and the
// device service the shell feeds) and run the manager through every binary backend.
namespace inputtests
{
using objecttransfertests::Bytes;
using objecttransfertests::ExpectRoundTripInEveryBackend;
using objecttransfertests::NewReset;
using objecttransfertests::Owned;
using objecttransfertests::SwapByTree;
} // namespace inputtests
