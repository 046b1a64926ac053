#include "managed/game/services/TextTemplate.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/RandomTextTable.h"

namespace Game
{
namespace texttemplatedetail
{
using pravix::String;

String* MemberName(int32_t position)
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    if (position >= roster->Count())
        return nullptr;
    String* name = (*roster)[position]->GetName();
    return name != nullptr ? name : String::Empty();
}

String* StoredText(String* key, String* defaultValue)
{
    return GameDataStore::Instance()->GetStringOr(key, defaultValue);
}

struct Step
{
    int32_t tag;
    String* (*value)();
};

const Step kSteps[] = {
    {1, &PlayerProfile::GetOwnName},
    {2, &PlayerProfile::GetName4},
    {3, &PlayerProfile::GetName2},
    {4, &PlayerProfile::GetName6},
    {5, &PlayerProfile::GetName5},
    {6, &PlayerProfile::GetExtraText1},
    {7, &PlayerProfile::GetName7},
    {8, &PlayerProfile::GetExtraText2},
    {9, &PlayerProfile::GetExtraText2},
    {10, &PlayerProfile::GetExtraText2},
    {11, &PlayerProfile::GetExtraText2},
    {12, &PlayerProfile::GetName1},
    {13, [] { return StoredText(TextTemplate::TextAKey(), TextTemplate::TextADefault()); }},
    {14, [] { return StoredText(TextTemplate::TextBKey(), TextTemplate::TextBDefault()); }},
    {15, [] { return StoredText(TextTemplate::TextCKey(), TextTemplate::TextCDefault()); }},
    {16, [] { return MemberName(4); }},
    {17, [] { return MemberName(2); }},
    {18, [] { return MemberName(0); }},
    {19, [] { return MemberName(1); }},
    {20, [] { return MemberName(3); }},
    {21, &RandomTextTable::Pick},
};
} // namespace texttemplatedetail
using namespace texttemplatedetail;

String* TextTemplate::Tag(int32_t number)
{
    return String::Concat(String::Concat(TagOpener(), pravix::Int32::ToString(number)), TagCloser());
}

String* TextTemplate::ExpandNames(String* text)
{
    if (text == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    for (const Step& step : kSteps)
    {
        // Only a tag the text holds is looked up: one value is a random pick, and a text without its tag
        // must not draw from the game's random sequence (a name shown would change the battle).
        String* tag = Tag(step.tag);
        if (!text->Contains(tag))
            continue;
        // A roster place without a member leaves its tag as it stands.
        String* value = step.value();
        if (value != nullptr)
            text = text->Replace(tag, value);
    }
    return text;
}
} // namespace Game
