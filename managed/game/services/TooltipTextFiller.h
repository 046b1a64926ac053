#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Gives the tooltip on its object the localised title and description of its key prefix where it has
// none, then turns itself off.
class TooltipTextFiller : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TooltipTextFiller, TessalyEngine::PravixBehaviour)
public:
    TooltipTextFiller() = default;

    static constexpr pravix::TextConstant<"_title"> TitleSuffix{};
    static constexpr pravix::TextConstant<"_tip"> DescriptionSuffix{};

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(keyPrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
