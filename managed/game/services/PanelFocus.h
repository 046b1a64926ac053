#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Object.h"

namespace Game
{
class TvFilterBase;
class UILabel;

// What the game's modal panels share: holding the pointer picker's focus, the device's back control, easing
// the main camera's screen filter while they are open, and a text downloaded into a label.
namespace PanelFocus
{
// True while the panel is first in the focus list; it then keeps the board from picking.
bool Claim(TessalyEngine::Object* panel);
// The current device's back control was pressed this tick.
bool BackPressed();
// Takes the main camera's filter when it is not known yet; otherwise moves its strength toward 0 by the
// frame's share.
void EaseScreenFilter(pravix::Ref<TvFilterBase>& filter);
// Puts a known filter back in full.
void RestoreScreenFilter(TvFilterBase* filter);
// Downloads the address and shows the text in the label, or the prefix followed by the error.
pravix::Routine MakeLabelDownloadRoutine(UILabel* label, pravix::String* address, pravix::String* errorPrefix);
} // namespace PanelFocus
} // namespace Game
