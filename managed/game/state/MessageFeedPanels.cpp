#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
// An absolute move of one local coordinate on the library's default easing.
void Slide(TessalyEngine::GameObject* panel, pravix::String* axis, float target, float seconds)
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(axis, pravix::BoxValue(target));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
    args->SetItem(TweenText::IsLocal(), pravix::BoxValue(true));
    TweenEngine::StartMove(panel, args);
}
} // namespace

void MessageFeed::SetHudShown(bool shown, bool alsoBars, float duration)
{
    hudShown = shown;
    pravix::String* x = TweenText::AxisX();
    pravix::String* y = TweenText::AxisY();
    if (shown)
    {
        unitTint->SetColor(TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1));
        Slide(leftPanel, x, 0, 0.5f);
        Slide(topBar, y, 150, duration);
        Slide(bottomBar, y, -110, duration);
        Slide(lowerPanel, y, -80, duration);
        Slide(upperPanel, y, 70, duration);
        return;
    }
    Slide(leftPanel, x, -50, duration);
    Slide(topBar, y, alsoBars ? 135 : 150, duration);
    Slide(bottomBar, y, alsoBars ? -85 : -110, duration);
    Slide(lowerPanel, y, -120, duration);
    Slide(upperPanel, y, 125, duration);
}
} // namespace Game
