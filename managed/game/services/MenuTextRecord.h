#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"

namespace Game
{
// What a menu keeps of one of its entries: the entry's object and its localised text.
class MenuTextRecord : public pravix::Object
{
    PRAVIX_OBJECT(MenuTextRecord, pravix::Object)
public:
    MenuTextRecord() = default;

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
};
} // namespace Game
