#include "managed/game/services/AspectWidthScaler.h"

#include <algorithm>

#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AspectWidthScaler, TessalyEngine::PravixBehaviour) {}

namespace Game
{
float AspectWidthScaler::FactorFor(int32_t width, int32_t height) const
{
    constexpr float kNarrowAspect = 1.3333334f;
    // 16:9 less 4:3.
    constexpr float kAspectSpan = 0.44444442f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float t = std::clamp((aspect - kNarrowAspect) / kAspectSpan, 0.0f, 1.0f);
    return narrowFactor + (wideFactor - narrowFactor) * t;
}

void AspectWidthScaler::Start()
{
    // A screen without a size (a headless player) has no aspect: scaling by it would make the width no
    // number.
    if (TessalyEngine::Screen::GetWidth() <= 0 || TessalyEngine::Screen::GetHeight() <= 0)
        return;
    TessalyEngine::Transform* transform = GetTransform();
    TessalyEngine::Vector3 scale = transform->GetLocalScale();
    scale.x *= FactorFor(TessalyEngine::Screen::GetWidth(), TessalyEngine::Screen::GetHeight());
    transform->SetLocalScale(scale);
}
} // namespace Game
