#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A named row of the point table: item k of ids and of points come from the same cell.
class PointSequence : public pravix::Object
{
    PRAVIX_OBJECT(PointSequence, pravix::Object)
public:
    explicit PointSequence(pravix::String* sequenceName);

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(ids, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(points, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
};
} // namespace Game
