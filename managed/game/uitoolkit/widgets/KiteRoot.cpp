#include "managed/game/uitoolkit/widgets/KiteRoot.h"

#include <algorithm>

#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteRoot, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void KiteRoot::Broadcast(pravix::String* message)
{
    if (!list)
        return;
    for (int32_t i = 0; i < list->count; i++)
    {
        KiteRoot* root = list->GetAt(i).Get();
        if (TessalyEngine::Object::IsAlive(root))
            root->BroadcastMessage(message, TessalyEngine::kDontRequireReceiver);
    }
}

int32_t KiteRoot::GetActiveHeight() const
{
    if (scalingStyle == kPixelSize)
        return TessalyEngine::Screen::GetHeight();
    // Not std::clamp: a maximum set below the minimum leaves the maximum in force, as a plain min of max does.
    return std::min(std::max(manualHeight, minimumHeight), maximumHeight);
}

float KiteRoot::GetPixelSizeAdjustment() const
{
    const int32_t screenHeight = TessalyEngine::Screen::GetHeight();
    if (scalingStyle == kPixelSize || screenHeight <= 0)
        return 1.0f;
    return static_cast<float>(GetActiveHeight()) / static_cast<float>(screenHeight);
}

void KiteRoot::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KiteRoot>>>();
    list->Add(this);
}

void KiteRoot::OnDisable()
{
    if (list)
        list->Remove(this);
}
} // namespace Game
