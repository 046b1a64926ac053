#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/ItemRequirement.h"

namespace Game
{
// One tier's requirements.
class RequirementTier : public pravix::Object
{
    PRAVIX_OBJECT(RequirementTier, pravix::Object)
public:
    RequirementTier();

    PRAVIX_FIELD(requirements, pravix::kFieldPublic, pravix::Ref<RequirementList>);
};
} // namespace Game
