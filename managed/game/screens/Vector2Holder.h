#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// One 2-vector the scene data sets.
class Vector2Holder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Vector2Holder, TessalyEngine::PravixBehaviour)
public:
    Vector2Holder() = default;

    TessalyEngine::Vector2 GetValue() const { return Value; }

    PRAVIX_FIELD(Value, pravix::kFieldPublic, TessalyEngine::Vector2);
};
} // namespace Game
