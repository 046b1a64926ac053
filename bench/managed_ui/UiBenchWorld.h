#pragma once

namespace managedui
{
// The engine with the UI image, started once for the whole binary and never torn down.
void EnsureUiWorld();
} // namespace managedui
