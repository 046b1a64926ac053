#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// What a group sub-entry sets up: the names taking part, a map between numbers and four values.
class SubEntryGroupSetup : public pravix::Object
{
    PRAVIX_OBJECT(SubEntryGroupSetup, pravix::Object)
public:
    SubEntryGroupSetup();

    PRAVIX_FIELD(names, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(map, pravix::kFieldPublic, pravix::Ref<pravix::Dictionary<int32_t, int32_t>>);
    PRAVIX_FIELD(valueA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueC, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(valueD, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
