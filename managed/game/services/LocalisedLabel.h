#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Fills the label on its object with the localised text of its key once, at start.
class LocalisedLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LocalisedLabel, TessalyEngine::PravixBehaviour)
public:
    LocalisedLabel() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(key, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Empty reads the general table.
    PRAVIX_FIELD(table, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(lowerCase, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
