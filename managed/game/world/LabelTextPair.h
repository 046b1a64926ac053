#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Two texts a label carries beside its own, as a hint's title and body.
class LabelTextPair : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LabelTextPair, TessalyEngine::PravixBehaviour)
public:
    LabelTextPair() = default;

    PRAVIX_FIELD(firstText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
