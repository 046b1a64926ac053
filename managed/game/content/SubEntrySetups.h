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

    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> names;
    pravix::Ref<pravix::Dictionary<int32_t, int32_t>> map;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
    int32_t valueD = 0;
};

// What a pick sub-entry sets up: the names it lists and how many of them are picked, never more than it
// lists.
class SubEntryPickSetup : public pravix::Object
{
    PRAVIX_OBJECT(SubEntryPickSetup, pravix::Object)
public:
    SubEntryPickSetup();

    int32_t count = 0;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> names;
};
} // namespace Game
