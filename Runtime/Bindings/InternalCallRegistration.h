#pragma once

// Registers every internal call of the managed API under its managed name. The managed runtime's start
// runs it first, before any managed code can resolve a call.
void RegisterAllInternalCalls();
