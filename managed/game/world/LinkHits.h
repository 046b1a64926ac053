#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/Application.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"

namespace Game
{
namespace LinkHits
{
// The link of the label's text under the UI camera's last hit; null off every link.
pravix::String* LinkUnderHit(TessalyEngine::Component* self);
} // namespace LinkHits
} // namespace Game
