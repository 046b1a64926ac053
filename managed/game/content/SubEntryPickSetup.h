#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// What a pick sub-entry sets up: the names it lists and how many of them are picked, never more than it
// lists.
class SubEntryPickSetup : public pravix::Object
{
    PRAVIX_OBJECT(SubEntryPickSetup, pravix::Object)
public:
    SubEntryPickSetup();

    PRAVIX_FIELD(count, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(names, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
};
} // namespace Game
