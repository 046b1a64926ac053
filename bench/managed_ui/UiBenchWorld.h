#pragma once

class ManagedEngineWorld;

namespace managedui
{
// The engine with the UI image, started once for the whole binary and never torn down.
ManagedEngineWorld& EnsureUiWorld();
} // namespace managedui
