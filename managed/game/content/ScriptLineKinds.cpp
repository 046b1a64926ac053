#include "managed/game/content/ScriptLineKinds.h"

#include <array>
#include <string>

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/ScriptDirector.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/TextAssetLoader.h"

namespace Game
{
namespace scriptlinekindsdetail
{
using pravix::String;
using Parts = pravix::Array<pravix::Ref<String>>;
using IntList = ScriptLine::IntList;

// The part, or the index error that stops a load when the cell has too few.
String* Part(Parts* parts, int32_t index)
{
    if (index >= parts->Length())
        pravix::RaiseException("System", "IndexOutOfRangeException", "a script cell has too few parts");
    return parts->Data()[index];
}

int32_t Int(String* text)
{
    return pravix::Int32::Parse(text);
}

// Cells are written with a point for the decimals whatever the player's language.
float Float(String* text)
{
    return static_cast<float>(pravix::Double::Parse(text, pravix::CultureInfo::InvariantCulture()));
}

bool Flag(String* text)
{
    return ContentDatabase::ParseFlag(text);
}

int32_t Validated(int32_t id)
{
    return ScriptDirector::CheckSpeakerKind(id);
}

IntList* Numbers(String* text)
{
    Parts* parts = text->Split(u',');
    IntList* numbers = pravix::NewObject<IntList>();
    for (int32_t i = 0; i < parts->Length(); i++)
        numbers->Add(Int(parts->Data()[i]));
    return numbers;
}

void Append(IntList* list, String* text)
{
    list->AddRange(Numbers(text));
}

// The command form "name!rest": the command names the unit the line's commands address.
String* Command(ScriptLine* line, String* cell)
{
    Parts* parts = cell->Split(u'!');
    line->targetName = Part(parts, 0);
    return Part(parts, 1);
}

void Pair(String* cell, float& x, float& y)
{
    Parts* parts = cell->Split(u',');
    x = Float(Part(parts, 0));
    y = Float(Part(parts, 1));
}

TessalyEngine::Color Colour(String* cell)
{
    Parts* parts = cell->Split(u',');
    return TessalyEngine::Color(Float(Part(parts, 0)), Float(Part(parts, 1)), Float(Part(parts, 2)));
}

PlacementSequence* Preset(String* name)
{
    pravix::Ref<PlacementSequence> preset;
    TextAssetLoader::PlacementTable* presets = TextAssetLoader::Instance()->placementSequences;
    if (presets == nullptr || !presets->TryGetValue(name, preset))
        pravix::Throw(pravix::NewObject<pravix::KeyNotFoundException>());
    return preset;
}

PlacementRecord* AddPlacement(ScriptLine* line)
{
    PlacementRecord* record = pravix::NewObject<PlacementRecord>();
    line->moveEntries->Add(record);
    return record;
}

// Every element of the named preset, its id validated or raw.
void PresetPlacements(ScriptLine* line, String* name, bool raw)
{
    PlacementSequence* preset = Preset(name);
    for (int32_t i = 0; i < preset->ids->Count(); i++)
    {
        PlacementRecord* record = AddPlacement(line);
        if (raw)
            record->value2 = (*preset->ids)[i];
        else
            record->value = Validated((*preset->ids)[i]);
        record->x = (*preset->points)[i].x;
        record->y = (*preset->points)[i].y;
        record->a = (*preset->flags1)[i];
        record->b = (*preset->flags2)[i];
        record->c = (*preset->flags3)[i];
        record->d = (*preset->flags4)[i];
    }
}

// Items "n,f1,f2" apart by '|': the unit number, validated or raw, and two switches.
void ListedPlacements(ScriptLine* line, String* items, bool raw)
{
    Parts* list = items->Split(u'|');
    for (int32_t i = 0; i < list->Length(); i++)
    {
        Parts* parts = list->Data()[i]->Split(u',');
        PlacementRecord* record = AddPlacement(line);
        const int32_t number = Int(Part(parts, 0));
        if (raw)
            record->value2 = number;
        else
            record->value = Validated(number);
        record->b = Flag(Part(parts, 1));
        record->c = Flag(Part(parts, 2));
    }
}

SpecRecord* AddSpec(ScriptLine* line)
{
    SpecRecord* record = pravix::NewObject<SpecRecord>();
    line->spawnEntries->Add(record);
    return record;
}

struct Kind
{
    const char* name;
    // Matched by containing the name rather than equalling it.
    bool contains;
    // Reads the cell; null for the kinds without data.
    void (*withCell)(ScriptLine* line, String* kindName, String* cell);
    void (*withoutCell)(ScriptLine* line);
};

// The names of the kinds whose name decides a variant.
constexpr const char* kListStepFlagged = "ListStepFlagged";
constexpr const char* kChangeMapOff = "ChangeMapOff";
constexpr const char* kChangeMapOn = "ChangeMapOn";
constexpr const char* kChangeMapSuppressed = "ChangeMapSuppressed";
constexpr const char* kMusicTrackFragment = "Track";
constexpr const char* kMusicAltFragment = "Alt";
// The popup kind's table has its name.
constexpr const char* kPopup = "Popup";

bool Is(String* text, const char* name)
{
    return text->ToUTF8() == name;
}

bool Has(String* text, const char* fragment)
{
    return text->ToUTF8().find(fragment) != std::string::npos;
}

#define CELL_KIND(body)                                                                                                \
    [](ScriptLine * line, [[maybe_unused]] String * kind, [[maybe_unused]] String * cell) body, nullptr
#define MARK_KIND(field) nullptr, [](ScriptLine* line) { line->field = true; }

const std::array<Kind, 63> kLineKinds = {{
    {"ArriveAll", false, CELL_KIND({
         PresetPlacements(line, Command(line, cell), false);
         line->arriveAll = true;
     })},
    {"EffectAll", false, CELL_KIND({
         ListedPlacements(line, Command(line, cell), false);
         line->effectAll = true;
     })},
    {"SendEach", false, CELL_KIND({
         line->valuesA = Numbers(Command(line, cell));
         line->sendEach = true;
     })},
    {"ExitEach", false, CELL_KIND({
         line->valuesA = Numbers(cell);
         line->exitEach = true;
     })},
    {"ExitRoster", false, MARK_KIND(exitRoster)},
    {"ListStep", true, CELL_KIND({
         if (Is(kind, kListStepFlagged))
             line->listFlagged = true;
         else if (Is(kind, "ListStep"))
             line->listFlagged = false;
         line->valuesA = Numbers(Command(line, cell));
         line->runListStep = true;
     })},
    {"NamedList", false, CELL_KIND({
         line->listName = cell;
         line->runListStep = true;
     })},
    {"ListEach", false, CELL_KIND({
         line->valuesA = Numbers(Command(line, cell));
         line->listEachMode0 = true;
     })},
    {"ListEachSecondMode", false, CELL_KIND({
         line->valuesA = Numbers(Command(line, cell));
         line->listEachMode2 = true;
     })},
    {"RecoverUnit", true, CELL_KIND({
         line->unitValue = Int(cell);
         line->recoverUnit = true;
     })},
    {"LeaveWithEffect", true, CELL_KIND({
         line->unitValue = Int(cell);
         line->leaveWithEffect = true;
     })},
    {"BlockCell", false, CELL_KIND({
         Pair(cell, line->cellX, line->cellY);
         line->blockCell = true;
     })},
    {"OpenCell", false, CELL_KIND({
         Pair(cell, line->cellX, line->cellY);
         line->openCell = true;
     })},
    {"ArriveFirst", false, CELL_KIND({
         String* preset = Command(line, cell);
         TessalyEngine::Debug::WriteInfo(String::Concat(ContentTexts::RawPresetLogPrefix(), preset));
         PresetPlacements(line, preset, true);
         line->arriveFirst = true;
     })},
    {"EffectFirst", false, CELL_KIND({
         ListedPlacements(line, Command(line, cell), true);
         line->effectFirst = true;
     })},
    {"SwapSpecialA", false, MARK_KIND(swapSpecialA)},
    {"SwapSpecialB", false, MARK_KIND(swapSpecialB)},
    {"ResetCamera", false, MARK_KIND(resetCamera)},
    {"ChangeMap", true, CELL_KIND({
         line->changeMap = true;
         if (Is(kind, kChangeMapOff))
             line->changeMapFlag = false;
         else if (Is(kind, kChangeMapOn))
             line->changeMapFlag = true;
         else if (Is(kind, kChangeMapSuppressed))
             line->changeMapSuppressed = true;
         line->mapName = cell;
     })},
    {"LeaveQuietly", false, CELL_KIND({
         line->unitValue = Int(cell);
         line->leaveQuietly = true;
     })},
    {"Sprites", false, CELL_KIND({
         Parts* items = cell->Split(u'|');
         for (int32_t i = 0; i < items->Length(); i++)
         {
             Parts* parts = items->Data()[i]->Split(u',');
             OptionRecord* record = pravix::NewObject<OptionRecord>();
             record->name = Part(parts, 0);
             record->spriteName = Part(parts, 1);
             record->loop = Flag(Part(parts, 2));
             record->value = Int(Part(parts, 3));
             record->frameRate = Float(Part(parts, 4));
             line->spriteEntries->Add(record);
         }
         line->spriteSteps = true;
     })},
    {"StrikeKinds", false, CELL_KIND({
         Append(line->valuesB, cell);
         line->effectUnitsOfKinds = true;
         line->actionValue = 90.0f;
         line->actionEach = true;
     })},
    {"RecoverEach", false, CELL_KIND({
         Append(line->valuesB, cell);
         line->recoverEach = true;
     })},
    {"RecoverPairs", false, CELL_KIND({
         Parts* pairs = cell->Split(u',');
         for (int32_t i = 0; i < pairs->Length(); i++)
         {
             Parts* parts = pairs->Data()[i]->Split(u':');
             line->valuesB->Add(Int(Part(parts, 0)));
             line->valuesA->Add(Int(Part(parts, 1)));
         }
         line->recoverPairs = true;
     })},
    {"Spawns", false, CELL_KIND({
         Parts* items = cell->Split(u'|');
         for (int32_t i = 0; i < items->Length(); i++)
         {
             Parts* parts = items->Data()[i]->Split(u',');
             Part(parts, 5);
             SpecRecord* record = AddSpec(line);
             int32_t id = 0;
             if (pravix::Int32::TryParse(Part(parts, 0), id))
             {
                 record->value = Validated(id);
                 record->value3 = -1;
             }
             else
             {
                 Parts* variant = Part(parts, 0)->Split(u':');
                 record->value = Validated(Int(Part(variant, 0)));
                 record->value3 = Int(Part(variant, 1));
             }
             record->subject = Part(parts, 1);
             record->flag = Flag(Part(parts, 2));
             record->value2 = Int(Part(parts, 3));
             record->amount = Float(Part(parts, 4));
             String* tag = Part(parts, 5);
             record->place = tag->Equals(ContentTexts::NoneWord()) ? String::Empty() : tag;
         }
         line->spawnSteps = true;
     })},
    {"DuoSequence", false, MARK_KIND(duoSequence)},
    {"MoveSet", false, CELL_KIND({
         PlacementSequence* preset = Preset(cell);
         for (int32_t i = 0; i < preset->ids->Count(); i++)
         {
             PlacementRecord* record = AddPlacement(line);
             record->value = Validated((*preset->ids)[i]);
             record->value3 = (*preset->subIds)[i];
             record->x = (*preset->points)[i].x;
             record->y = (*preset->points)[i].y;
             record->a = (*preset->flags1)[i];
             record->b = (*preset->flags2)[i];
             record->c = (*preset->flags3)[i];
         }
         line->moveSteps = true;
         line->listFlagged = false;
     })},
    {"MoveToPoints", false, CELL_KIND({
         Parts* items = cell->Split(u'|');
         for (int32_t i = 0; i < items->Length(); i++)
         {
             Parts* parts = items->Data()[i]->Split(u',');
             PlacementRecord* record = AddPlacement(line);
             record->value = Validated(Int(Part(parts, 0)));
             record->x = Float(Part(parts, 1));
             record->y = Float(Part(parts, 2));
             record->a = Flag(Part(parts, 3));
         }
         line->moveSteps = true;
         line->listFlagged = true;
     })},
    {"Flash", false, CELL_KIND({
         line->flashColour = Colour(cell);
         line->flash = true;
     })},
    {"PanCamera", false, CELL_KIND({
         Pair(cell, line->panX, line->panY);
         line->panCamera = true;
     })},
    {"SingleSpawn", false, CELL_KIND({
         Parts* parts = cell->Split(u'|');
         SpecRecord* record = AddSpec(line);
         record->value = Int(Part(parts, 0));
         record->subject = Part(parts, 1);
         record->value2 = 10;
         record->place = ContentTexts::DefaultTag();
         record->value3 = -1;
         line->spawnSteps = true;
         const int32_t limit = Int(Part(parts, 3));
         if (limit < 1)
         {
             line->valuesB->Clear();
             line->actionValue = 0.0f;
             line->actionEach = false;
         }
         else
         {
             Append(line->valuesB, Part(parts, 2));
             line->actionValue = static_cast<float>(limit);
             line->actionEach = true;
         }
     })},
    {"SetAside", false, CELL_KIND({
         line->unitValue = Int(cell);
         line->unitSetAside = true;
     })},
    {"Restore", false, CELL_KIND({
         line->unitValue = Int(cell);
         line->unitRestore = true;
     })},
    {"InfoPanel", false, CELL_KIND({
         line->unitValue = Int(cell);
         line->showInfoPanel = true;
     })},
    {"FaceMarker", false, CELL_KIND({
         line->targetName = cell;
         line->faceMarker = true;
     })},
    {"NamedFocus", false, CELL_KIND({
         Parts* parts = cell->Split(u',');
         line->targetName = Part(parts, 0);
         line->namedFlag = Flag(Part(parts, 1));
         line->runNamed = true;
     })},
    {"FadeIn", false, CELL_KIND({
         Parts* parts = cell->Split(u'|');
         line->fadeDuration = Float(Part(parts, 0));
         line->fadeColour = Colour(Part(parts, 1));
         line->fadeInA = true;
         line->fadeOutA = false;
     })},
    {"FadeOut", false, CELL_KIND({
         Parts* parts = cell->Split(u'|');
         line->fadeDuration = Float(Part(parts, 0));
         line->fadeColour = Colour(Part(parts, 1));
         line->fadeInA = false;
         line->fadeOutA = true;
     })},
    {"FadeInObject", false, CELL_KIND({
         line->objectName = cell;
         line->fadeByName = true;
         line->fadeInA = true;
     })},
    {"FadeOutObject", false, CELL_KIND({
         line->objectName = cell;
         line->fadeByName = true;
         line->fadeOutA = true;
     })},
    // The share of each unit's health its hit takes, so a fraction as well as a whole.
    {"ActionEach", false, CELL_KIND({
         Parts* parts = cell->Split(u'|');
         line->actionValue = Float(Part(parts, 0));
         Append(line->valuesB, Part(parts, 1));
         line->actionEach = true;
     })},
    {"WalkValues", false, CELL_KIND({
         Parts* parts = cell->Split(u'|');
         line->actionValue = static_cast<float>(Int(Part(parts, 0)));
         Append(line->valuesB, Part(parts, 1));
         line->iterateValuesB = true;
     })},
    {"HubValue", false, CELL_KIND({
         line->hubValue = Int(cell);
         line->setHubValue = true;
     })},
    {"MarkLineKinds", false, MARK_KIND(markUnitsOfKinds)},
    {"MarkListedKinds", false, CELL_KIND({
         Append(line->valuesB, cell);
         line->markUnitsOfKinds = true;
     })},
    {"UnmarkGroup", false, MARK_KIND(unmarkGroup)},
    {"HubFlagOff", false, MARK_KIND(hubFlagOff)},
    {"HubFlagOn", false, MARK_KIND(hubFlagOn)},
    {"SlotName", false, CELL_KIND({
         line->slotName = cell;
         line->storeSlotName = true;
     })},
    {"AnimationOn", false, CELL_KIND({
         line->objectName = cell;
         line->startNamedAnimation = true;
     })},
    {"AnimationOff", false, CELL_KIND({
         line->objectName = cell;
         line->stopNamedAnimation = true;
     })},
    {"CameraTweenA", false, MARK_KIND(cameraOpA)},
    {"CameraTweenB", false, MARK_KIND(cameraOpB)},
    {"Music", true, CELL_KIND({
         line->playMusic = true;
         if (String::IsNullOrEmpty(cell) || cell->Contains(LanguageManager::MissingTextTag()))
         {
             line->musicName = String::Empty();
             return;
         }
         line->musicName = cell;
         if (Has(kind, kMusicTrackFragment))
             line->musicTrack = true;
         else if (Has(kind, kMusicAltFragment))
             line->musicAlt = true;
     })},
    {"Sound", false, CELL_KIND({
         line->soundName = cell;
         line->playSound = true;
     })},
    {"VanishSideOne", false, MARK_KIND(vanishSideOne)},
    {kPopup, false, CELL_KIND({
         const int32_t number = Int(cell);
         LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage());
         String* table = pravix::Str(kPopup);
         String* suffix = pravix::Int32::ToString(number);
         line->choiceTitle = LanguageManager::Get(String::Concat(ContentTexts::PopupTitlePrefix(), suffix), table);
         line->choiceText = LanguageManager::Get(String::Concat(ContentTexts::PopupTextPrefix(), suffix), table);
         line->choiceAnswers->Add(
             LanguageManager::Get(String::Concat(ContentTexts::PopupFirstOptionPrefix(), suffix), table));
         line->choiceAnswers->Add(
             LanguageManager::Get(String::Concat(ContentTexts::PopupSecondOptionPrefix(), suffix), table));
         line->askChoice = true;
     })},
    {"BoardObject", false, CELL_KIND({
         line->boardObjectOn = Flag(cell);
         line->setBoardObject = true;
     })},
    {"StartItems", false, MARK_KIND(giveStartItems)},
    {"BoardSwitchOff", false, nullptr,
     [](ScriptLine* line)
     {
         line->boardObjectOn = false;
         line->switchBoardObject = true;
     }},
    {"BoardSwitchOn", false, nullptr,
     [](ScriptLine* line)
     {
         line->boardObjectOn = true;
         line->switchBoardObject = true;
     }},
    {"BoardMarkerFade", false, MARK_KIND(fadeBoardMarker)},
    {"ClearFlag", false, CELL_KIND({
         line->objectName = cell;
         line->clearNamedFlag = true;
     })},
}};

#undef CELL_KIND
#undef MARK_KIND

bool Matches(const Kind& kind, const std::string& name)
{
    return kind.contains ? name.find(kind.name) != std::string::npos : name == kind.name;
}
} // namespace scriptlinekindsdetail
using namespace scriptlinekindsdetail;

bool ScriptLineKinds::Apply(ScriptLine* line, String* kindName, const CellReader& readCell)
{
    const std::string name = kindName->ToUTF8();
    for (const Kind& kind : kLineKinds)
    {
        if (!Matches(kind, name))
            continue;
        if (kind.withCell != nullptr)
            kind.withCell(line, kindName, readCell());
        else
            kind.withoutCell(line);
        return true;
    }
    return false;
}

int32_t ScriptLineKinds::Count()
{
    return static_cast<int32_t>(kLineKinds.size());
}

const char* ScriptLineKinds::NameAt(int32_t index)
{
    return kLineKinds.at(static_cast<size_t>(index)).name;
}
} // namespace Game
