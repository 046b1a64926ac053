#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A named row of the placement table: item k of every list comes from cell k; subIds holds -1 where the
// cell gives none.
class PlacementSequence : public pravix::Object
{
    PRAVIX_OBJECT(PlacementSequence, pravix::Object)
public:
    explicit PlacementSequence(pravix::String* sequenceName);

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(ids, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(subIds, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(points, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(flags1, pravix::kFieldPublic, pravix::Ref<pravix::List<bool>>);
    PRAVIX_FIELD(flags2, pravix::kFieldPublic, pravix::Ref<pravix::List<bool>>);
    PRAVIX_FIELD(flags3, pravix::kFieldPublic, pravix::Ref<pravix::List<bool>>);
    PRAVIX_FIELD(flags4, pravix::kFieldPublic, pravix::Ref<pravix::List<bool>>);
};
} // namespace Game
