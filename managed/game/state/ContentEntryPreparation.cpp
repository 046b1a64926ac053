#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SubEntryGroupSetup.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/content/SubEntryPickSetup.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/ConditionRuleFactory.h"

namespace Game
{
namespace contententrypreparationdetail
{
using pravix::String;
using Parts = pravix::Array<pravix::Ref<String>>;
using NameList = pravix::List<pravix::Ref<String>>;

String* Number(int32_t value)
{
    return pravix::Int32::ToString(value);
}

// Reads the cell of the key in a data sheet (1 to 4) or, with sheet 0, in the player's language.
String* Cell(int32_t sheet, String* key)
{
    String* const sheets[] = {ContentTexts::DataSheet1(), ContentTexts::DataSheet2(), ContentTexts::DataSheet3(),
                              ContentTexts::DataSheet4()};
    if (sheet == 0)
        LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    else
        LanguageManager::SetLanguageByName(sheets[sheet - 1]);
    return LanguageManager::Get(key, ContentTexts::ContentTable());
}

bool IsMissing(String* text)
{
    return String::IsNullOrEmpty(text) || text->Contains(LanguageManager::MissingTextTag());
}

// An optional text: empty when its cell is missing or empty.
String* Optional(String* text)
{
    return IsMissing(text) ? String::Empty() : text;
}

String* KeyPrefix(ContentEntry* entry)
{
    String* middle = entry->flagA || entry->flagB ? ContentTexts::SpecialKeyMiddle() : ContentTexts::PlainKeyMiddle();
    String* prefix = String::Concat(String::Concat(ContentTexts::EntryKeyStart(), Number(entry->numberA)), middle);
    return String::Concat(String::Concat(String::Concat(prefix, Number(entry->numberB)), ContentTexts::EntryKeyEnd()),
                          entry->namePart);
}

String* SubEntryKey(String* prefix, int32_t i)
{
    return String::Concat(String::Concat(prefix, ContentTexts::SubEntrySeparator()), Number(i));
}

void AddAll(NameList* list, Parts* parts)
{
    for (int32_t k = 0; k < parts->Length(); k++)
        list->Add(parts->Data()[k]);
}

// The names of the kind's cell; parts 1 to 4 of its third-sheet cell as values; its fourth-sheet
// groups "a,b" apart by '|' as the map.
SubEntryGroupSetup* ReadGroup(String* key)
{
    auto* group = pravix::NewObject<SubEntryGroupSetup>();
    AddAll(group->names, Cell(2, key)->Split(u','));
    Parts* values = Cell(3, key)->Split(u',');
    int32_t* const fields[] = {&group->valueA, &group->valueB, &group->valueC, &group->valueD};
    for (int32_t k = 0; k < 4; k++)
    {
        if (k >= values->Length())
            pravix::RaiseException("System", "IndexOutOfRangeException", "a group set-up has fewer than four values");
        *fields[k] = pravix::Int32::Parse(values->Data()[k]);
    }
    Parts* pairs = Cell(4, key)->Split(u'|');
    for (int32_t k = 0; k < pairs->Length(); k++)
    {
        String* pair = pairs->Data()[k];
        if (String::IsNullOrEmpty(pair))
            continue;
        Parts* numbers = pair->Split(u',');
        if (numbers->Length() < 2)
            pravix::RaiseException("System", "IndexOutOfRangeException", "a group set-up pair has one number");
        group->map->Add(pravix::Int32::Parse(numbers->Data()[0]), pravix::Int32::Parse(numbers->Data()[1]));
    }
    return group;
}

// The count from the third sheet, the names from the fourth; never more picked than listed.
SubEntryPickSetup* ReadPick(String* key, NameList* names)
{
    auto* pick = pravix::NewObject<SubEntryPickSetup>();
    pick->count = pravix::Int32::Parse(Cell(3, key));
    AddAll(names, Cell(4, key)->Split(u','));
    pick->names = names;
    if (names->Count() < pick->count)
        pick->count = names->Count();
    return pick;
}

const char* KindName(int32_t kind)
{
    for (const SubEntryKindName& member : kSubEntryKindNames)
        if (static_cast<int32_t>(member.kind) == kind)
            return member.name;
    return "";
}

void ReadSetUp(ContentEntry* entry, String* key, NameList* names)
{
    const std::string kind = KindName((*entry->subEntryKinds)[entry->subEntryKinds->Count() - 1]);
    if (kind == ContentTexts::NamesSubEntryKind())
        AddAll(names, Cell(3, key)->Split(u','));
    else if (kind == ContentTexts::GroupSubEntryKind())
        entry->groupSetups->Add(ReadGroup(key));
    else if (kind == ContentTexts::PickSubEntryKind())
        entry->pickSetups->Add(ReadPick(key, names));
}

void Prepare(ContentEntry* entry)
{
    String* prefix = KeyPrefix(entry);
    entry->keyPrefix = prefix;
    auto head = [&](String* suffix) { return String::Concat(prefix, suffix); };
    entry->flagA = ContentDatabase::ParseFlag(Cell(1, head(ContentTexts::HeadSuffix1())));
    entry->optionalText = Optional(Cell(1, head(ContentTexts::HeadSuffix3())));
    Parts* pair = Cell(2, head(ContentTexts::HeadSuffix4()))->Split(u'|');
    const bool hasPair = !IsMissing(pair->Data()[0]);
    entry->pairFlag1 = hasPair && ContentDatabase::ParseFlag(pair->Data()[0]);
    entry->pairFlag2 = hasPair && pair->Length() > 1 && ContentDatabase::ParseFlag(pair->Data()[1]);
    entry->slotOrder->Clear();
    for (int32_t k = 0; k < 5; k++)
        entry->slotOrder->Add(k);
    entry->extraText = Optional(Cell(1, head(ContentTexts::HeadSuffix5())));
    entry->flagB = ContentDatabase::ParseFlag(Cell(2, head(ContentTexts::HeadSuffix1())));
    entry->flagC = ContentDatabase::ParseFlag(Cell(2, head(ContentTexts::HeadSuffix2())));
    entry->sceneNameA = ContentDatabase::ResolveSceneName(Cell(3, head(ContentTexts::HeadSuffix1())));
    entry->sceneNameB = ContentDatabase::ResolveSceneName(Cell(3, head(ContentTexts::HeadSuffix2())));
    entry->subEntryCount = pravix::Int32::Parse(Cell(4, head(ContentTexts::HeadSuffix1())));
    entry->sheet4Text = Cell(4, head(ContentTexts::HeadSuffix2()));
    entry->title = Cell(0, head(ContentTexts::HeadSuffix1()));
    entry->description = Cell(0, head(ContentTexts::HeadSuffix2()));
    entry->thirdText = Cell(0, head(ContentTexts::HeadSuffix4()));

    // Every per-sub-entry list starts anew, so that a second preparation lines them up again.
    entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<ConditionRuleFactory::GoalList>>>();
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    entry->stringLists = pravix::NewObject<pravix::List<pravix::Ref<NameList>>>();
    entry->groupSetups = pravix::NewObject<pravix::List<pravix::Ref<SubEntryGroupSetup>>>();
    entry->pickSetups = pravix::NewObject<pravix::List<pravix::Ref<SubEntryPickSetup>>>();
    auto* firstTexts = pravix::NewObject<NameList>();
    for (int32_t i = 1; i <= entry->subEntryCount; i++)
    {
        String* key = SubEntryKey(prefix, i);
        entry->subEntryKinds->Add(ContentDatabase::ParseSubEntryKind(Cell(1, key)));
        auto* names = pravix::NewObject<NameList>();
        entry->stringLists->Add(names);
        entry->goalLists->Add(ConditionRuleFactory::ReadGoals(prefix, i));
        ReadSetUp(entry, key, names);
        String* firstLine = String::Concat(String::Concat(key, ContentTexts::LineSeparator()), Number(1));
        firstTexts->Add(TextTemplate::ExpandNames(Cell(0, firstLine)));
    }
    ContentDatabase::ContentTableLoader(firstTexts, entry, ContentTexts::ContentTable(), prefix);
}
} // namespace contententrypreparationdetail

// A scene loaded by name prepares its pending entry here, as the title menu's entries are.
[[maybe_unused]] const bool kPreparerSet = (SceneLoader::SetEntryPreparer(
                                                [](ContentEntry* entry) -> ContentEntry*
                                                {
                                                    auto* entries = pravix::NewObject<ConditionRuleFactory::EntryMap>();
                                                    entries->Add(0, entry);
                                                    return ConditionRuleFactory::PrepareEntries(entries)->Get(0);
                                                }),
                                            true);

ConditionRuleFactory::EntryMap* ConditionRuleFactory::PrepareEntries(EntryMap* entries)
{
    // However the load ends, a data sheet left current would make every later text read data cells.
    try
    {
        entries->ForEach([](int32_t, const pravix::Ref<ContentEntry>& entry)
                         { contententrypreparationdetail::Prepare(entry); });
    }
    catch (...)
    {
        LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
        throw;
    }
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
    return entries;
}
} // namespace Game
