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

    pravix::Ref<pravix::String> name;
    pravix::Ref<pravix::List<int32_t>> ids;
    pravix::Ref<pravix::List<int32_t>> subIds;
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> points;
    pravix::Ref<pravix::List<bool>> flags1;
    pravix::Ref<pravix::List<bool>> flags2;
    pravix::Ref<pravix::List<bool>> flags3;
    pravix::Ref<pravix::List<bool>> flags4;
};
} // namespace Game
