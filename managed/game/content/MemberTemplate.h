#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// One starting member of a prepared start: its actor prefab, the actions it starts with (by their names)
// and the items it wears.
class MemberTemplate : public pravix::Object
{
    PRAVIX_OBJECT(MemberTemplate, pravix::Object)
public:
    MemberTemplate() = default;

    PRAVIX_FIELD(prefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(abilities, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Object>>>);
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GameItem>>>);
};
} // namespace Game
