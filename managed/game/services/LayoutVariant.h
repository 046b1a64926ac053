#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/FormClassSwitch.h"

namespace Game
{
// Switches its transform's local position and scale.
class LayoutVariant : public FormClassSwitch
{
    PRAVIX_OBJECT(LayoutVariant, FormClassSwitch)
public:
    LayoutVariant() = default;

    void ApplyLayoutA() override;
    void RecordLayoutA() override;
    void RecordLayoutB() override;
    void ApplyLayoutB() override;

    PRAVIX_FIELD(positionA, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(scaleA, pravix::kFieldPublic, TessalyEngine::Vector3){1, 1, 1};
    PRAVIX_FIELD(positionB, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(scaleB, pravix::kFieldPublic, TessalyEngine::Vector3);
};
} // namespace Game
