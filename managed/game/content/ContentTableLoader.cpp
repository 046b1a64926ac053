#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/ScriptLineKinds.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/TextTemplate.h"

namespace Game
{
namespace contenttableloaderdetail
{
using pravix::String;

void SelectSheet(int32_t sheet)
{
    String* const sheets[] = {ContentTexts::DataSheet1(), ContentTexts::DataSheet2(), ContentTexts::DataSheet3(),
                              ContentTexts::DataSheet4()};
    LanguageManager::SetLanguageByName(sheets[sheet - 1]);
}

void SelectPlayersLanguage()
{
    LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
}

// Puts the player's language back however the load ends: a load that stops on a data sheet would leave
// every later text reading data cells.
template <class F> void WithPlayersLanguageAfter(F&& load)
{
    try
    {
        load();
    }
    catch (...)
    {
        SelectPlayersLanguage();
        throw;
    }
    SelectPlayersLanguage();
}

String* Number(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* NextKey(String* prefix)
{
    return String::Concat(prefix, ContentTexts::NextSuffix());
}

String* HeadKey(String* prefix)
{
    return String::Concat(prefix, ContentTexts::HeadSuffix());
}

String* SubEntryKey(String* prefix, int32_t s)
{
    return String::Concat(String::Concat(prefix, ContentTexts::SubEntrySeparator()), Number(s));
}

String* LineKey(String* prefix, int32_t s, int32_t d)
{
    return String::Concat(String::Concat(SubEntryKey(prefix, s), ContentTexts::LineSeparator()), Number(d));
}

bool IsMissing(String* text)
{
    return text->Contains(LanguageManager::MissingTextTag());
}

// The next entry's name from the first sheet when its cell is not empty. A missing cell is no next entry
// (its missing-text answer would be loaded as an entry's name), with an error naming the key.
void ReadNextEntry(ContentEntry* entry, String* prefix, String* table)
{
    SelectSheet(1);
    String* key = NextKey(prefix);
    String* next = LanguageManager::Get(key, table);
    if (IsMissing(next))
    {
        TessalyEngine::Debug::WriteError(
            String::Concat(pravix::Literal<"ContentDatabase: no next entry cell ">(), key));
        return;
    }
    if (!String::IsNullOrEmpty(next))
        entry->nextEntryName = next;
}

// The speaker from the second sheet: one number, or two apart by a comma.
void ReadSpeaker(ScriptLine* line, String* cell)
{
    int32_t kind = 0;
    if (pravix::Int32::TryParse(cell, kind))
    {
        line->speakerKind = ScriptDirector::CheckSpeakerKind(kind);
        line->speakerIndex = 0;
        return;
    }
    pravix::Array<pravix::Ref<String>>* parts = cell->Split(u',');
    line->speakerKind = ScriptDirector::CheckSpeakerKind(pravix::Int32::Parse(parts->Data()[0]));
    if (parts->Length() < 2)
        pravix::RaiseException("System", "IndexOutOfRangeException", "a speaker cell has one part");
    line->speakerIndex = pravix::Int32::Parse(parts->Data()[1]);
}

// The value from the first sheet; a speaker at a cell (kind 99) may give the cell as two numbers instead.
void ReadValue(ScriptLine* line, String* cell)
{
    constexpr int32_t kSpeakerAtCell = 99;
    if (line->speakerKind != kSpeakerAtCell)
    {
        line->contentValue = pravix::Int32::Parse(cell);
        return;
    }
    int32_t value = 0;
    if (pravix::Int32::TryParse(cell, value))
    {
        line->contentValue = value;
        return;
    }
    line->contentValue = 0;
    pravix::Array<pravix::Ref<String>>* parts = cell->Split(u',');
    if (parts->Length() < 2)
        pravix::RaiseException("System", "IndexOutOfRangeException", "a cell position has one part");
    line->cellX = static_cast<float>(pravix::Int32::Parse(parts->Data()[0]));
    line->cellY = static_cast<float>(pravix::Int32::Parse(parts->Data()[1]));
}

void LoadLines(ContentDatabase::NameList* firstTexts, ContentEntry* entry, String* table, String* prefix)
{
    pravix::Ref<ScriptLine> line = pravix::NewObject<ScriptLine>();
    auto* queue = ScriptDirector::ScriptQueue();
    queue->Clear();
    ReadNextEntry(entry, prefix, table);
    for (int32_t index = 0; index < firstTexts->Count(); index++)
    {
        const int32_t s = index + 1;
        ScriptDirector::Script* script = pravix::NewObject<ScriptDirector::Script>();
        String* text = (*firstTexts)[index];
        for (int32_t d = 1;; d++)
        {
            const bool blank = text->Equals(ContentTexts::BlankLine());
            if (IsMissing(text) && !blank)
                break;
            line->text = TextTemplate::ExpandNames(blank ? String::Empty() : text);
            line->partNumber = s;
            String* key = LineKey(prefix, s, d);
            SelectSheet(2);
            ReadSpeaker(line, LanguageManager::Get(key, table));
            SelectSheet(1);
            ReadValue(line, LanguageManager::Get(key, table));
            SelectSheet(3);
            ScriptLineKinds::Apply(line, LanguageManager::Get(key, table),
                                   [&]
                                   {
                                       SelectSheet(4);
                                       return LanguageManager::Get(key, table);
                                   });
            SelectPlayersLanguage();
            script->Add(line.Get());
            line = pravix::NewObject<ScriptLine>();
            text = LanguageManager::Get(LineKey(prefix, s, d + 1), table);
        }
        queue->Add(script);
    }
}
} // namespace contenttableloaderdetail
using namespace contenttableloaderdetail;

ContentEntry* ContentDatabase::LoadScriptedEntry(String* name)
{
    ContentEntry* entry = nullptr;
    WithPlayersLanguageAfter(
        [&]
        {
            auto* object = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(
                TessalyEngine::Resources::Load(String::Concat(ContentTexts::EntryPathPrefix(), name))));
            entry = object->GetComponent<ContentEntry>();
            object->SetName(name);
            entry->keyPrefix = name;
            // The next entry is read once, by the lines' load below.
            String* table = ContentTexts::ScriptTable();
            SelectSheet(3);
            entry->sceneNameA = LanguageManager::Get(HeadKey(name), table);
            SelectSheet(4);
            entry->subEntryCount = pravix::Int32::Parse(LanguageManager::Get(HeadKey(name), table));
            NameList* firstTexts = pravix::NewObject<NameList>();
            for (int32_t s = 1; s <= entry->subEntryCount; s++)
            {
                SelectSheet(1);
                entry->subEntryKinds->Add(ParseSubEntryKind(LanguageManager::Get(SubEntryKey(name, s), table)));
                SelectPlayersLanguage();
                firstTexts->Add(TextTemplate::ExpandNames(LanguageManager::Get(LineKey(name, s, 1), table)));
            }
            LoadLines(firstTexts, entry, table, name);
        });
    return entry;
}

void ContentDatabase::ContentTableLoader(NameList* firstTexts, ContentEntry* entry, String* tableName,
                                         String* keyPrefix)
{
    WithPlayersLanguageAfter([&] { LoadLines(firstTexts, entry, tableName, keyPrefix); });
}

int32_t ContentDatabase::ParseSubEntryKind(String* text)
{
    const std::string name = text->ToUTF8();
    for (const SubEntryKindName& member : kSubEntryKindNames)
        if (name == member.name)
            return static_cast<int32_t>(member.kind);
    TessalyEngine::Debug::WriteError(String::Concat(String::Concat(ContentTexts::UnknownSubEntryKindPrefix(), text),
                                                    ContentTexts::UnknownSubEntryKindSuffix()));
    return 0;
}

bool ContentDatabase::ParseFlag(String* text)
{
    return text->ToLower(pravix::CultureInfo::CurrentCulture())->Equals(ContentTexts::TrueWord());
}
} // namespace Game
