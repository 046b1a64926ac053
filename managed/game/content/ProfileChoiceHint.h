#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Shows a hint while the player has chosen no leader, and only while the hints are switched on.
class ProfileChoiceHint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ProfileChoiceHint, TessalyEngine::PravixBehaviour)
public:
    ProfileChoiceHint() = default;

    static constexpr pravix::TextConstant<"leaderHintOn"> HintsOnKey{};

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(hint, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
