#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionResolver;
class SpriteView;

// Beside an object whose survival steers the campaign: while it stands, the current and the next stage are
// named for its survival; once it falls it plays its fall and names both for the fall, for good. The
// flow controller's final-stage switch reads the fallen name.
class SurvivalRecorder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SurvivalRecorder, TessalyEngine::PravixBehaviour)
public:
    SurvivalRecorder() = default;

    static constexpr pravix::TextConstant<"Onward"> StandingName{};
    // The final-stage switch's name.
    static pravix::String* FallenName();
    static constexpr pravix::TextConstant<"collapse"> FallAnimation{};
    static constexpr int32_t kFallFramesPerSecond = 8;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(info, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
    PRAVIX_FIELD(view, pravix::kFieldPublic, pravix::Ref<SpriteView>);
    PRAVIX_FIELD(recorded, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
