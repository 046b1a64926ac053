#include "managed/game/world/AspectOffset.h"

#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AspectOffset, TessalyEngine::PravixBehaviour) {}

namespace Game
{
float AspectOffset::OffsetFor(float aspect) const
{
    const float t = (aspect - 1.3333334f) / 0.44444442f;
    return TessalyEngine::Mathf::Interpolate(offsetAt4by3, offsetAt16by9, t);
}

void AspectOffset::Start()
{
    const float aspect =
        static_cast<float>(TessalyEngine::Screen::GetWidth()) / static_cast<float>(TessalyEngine::Screen::GetHeight());
    const float offset = OffsetFor(aspect);
    TessalyEngine::Transform* transform = GetTransform();
    TessalyEngine::Vector3 position = transform->GetLocalPosition();
    position.x = subtract ? position.x - offset : position.x + offset;
    transform->SetLocalPosition(position);
}
} // namespace Game
