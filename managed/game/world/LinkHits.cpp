#include "managed/game/world/LinkHits.h"

#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace LinkHits
{
pravix::String* LinkUnderHit(TessalyEngine::Component* self)
{
    UILabel* label = self->GetComponent<UILabel>();
    return label != nullptr ? label->GetUrlAtPosition(UICamera::lastHitPoint) : nullptr;
}
} // namespace LinkHits
} // namespace Game
