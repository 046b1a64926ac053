#include "managed/game/services/TextAssetLoader.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringReader.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/TextAsset.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TextAssetLoader, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr pravix::TextConstant<"Tables/PointSequences"> PointTablePath{};
constexpr pravix::TextConstant<"Tables/PlacementSequences"> PlacementTablePath{};
constexpr pravix::TextConstant<"true"> TrueFlagText{};

pravix::String* Part(pravix::Array<pravix::Ref<pravix::String>>* parts, int32_t index)
{
    if (index >= parts->Length())
        pravix::Throw(pravix::NewObject<pravix::FormatException>(pravix::Str("the cell has too few parts")));
    return parts->Data()[index];
}

TessalyEngine::Vector2 ReadPoint(pravix::String* text)
{
    auto* items = text->Split(u',');
    return TessalyEngine::Vector2(static_cast<float>(pravix::Int32::Parse(Part(items, 0))),
                                  static_cast<float>(pravix::Int32::Parse(Part(items, 1))));
}

// Calls read(name, cells) for every row that is not skipped, adding the record it returns when its name
// is new. A cell that does not parse ends the table with an error line.
template <class Table, class Read>
bool ReadRows(pravix::String* tableName, pravix::String* text, Table* table, Read read)
{
    auto* lines = pravix::NewObject<pravix::StringReader>(text);
    int32_t lineNumber = 0;
    while (pravix::String* line = lines->ReadLine())
    {
        lineNumber++;
        if (line->Length() == 0 || line->Chars()[0] == u'#')
            continue;
        auto* cells = line->Split(u'\t');
        pravix::String* name = cells->Data()[0];
        try
        {
            auto record = read(name, cells);
            if (!table->ContainsKey(name))
                table->Add(name, record);
        }
        catch (pravix::Exception* error)
        {
            auto* message = pravix::NewObject<pravix::StringBuilder>();
            message->Append(pravix::Literal<"Layout table ">())->Append(tableName);
            message->Append(pravix::Literal<", line ">())->Append(pravix::Int32::ToString(lineNumber));
            message->Append(pravix::Literal<": ">())->Append(error->GetMessage());
            TessalyEngine::Debug::WriteError(message->ToString());
            return false;
        }
    }
    return true;
}
} // namespace

TextAssetLoader::TextAssetLoader()
    : pointSequences(pravix::NewObject<PointTable>()), placementSequences(pravix::NewObject<PlacementTable>())
{
}

TextAssetLoader* TextAssetLoader::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Literal<"TextAssetLoader">());
        s_Instance = holder->AddComponent<TextAssetLoader>();
        s_Instance->Load();
    }
    return s_Instance;
}

void TextAssetLoader::Awake()
{
    s_Instance = this;
}

void TextAssetLoader::Load()
{
    // A missing table is a null reference that ends the loading, as a missing resource is anywhere.
    pravix::Ref<TessalyEngine::TextAsset> points =
        TessalyEngine::Resources::Load<TessalyEngine::TextAsset>(PointTablePath());
    if (!ReadPointTable(PointTablePath(), points->GetText(), pointSequences))
        return;
    pravix::Ref<TessalyEngine::TextAsset> placements =
        TessalyEngine::Resources::Load<TessalyEngine::TextAsset>(PlacementTablePath());
    ReadPlacementTable(PlacementTablePath(), placements->GetText(), placementSequences);
}

bool TextAssetLoader::ReadPointTable(pravix::String* tableName, pravix::String* text, PointTable* table)
{
    return ReadRows(tableName, text, table,
                    [](pravix::String* name, pravix::Array<pravix::Ref<pravix::String>>* cells)
                    {
                        auto* record = pravix::NewObject<PointSequence>(name);
                        for (int32_t k = 1; k < cells->Length(); k++)
                        {
                            auto* parts = cells->Data()[k]->Split(u'|');
                            record->ids->Add(pravix::Int32::Parse(Part(parts, 0)));
                            record->points->Add(ReadPoint(Part(parts, 1)));
                        }
                        return record;
                    });
}

bool TextAssetLoader::ReadPlacementTable(pravix::String* tableName, pravix::String* text, PlacementTable* table)
{
    return ReadRows(
        tableName, text, table,
        [](pravix::String* name, pravix::Array<pravix::Ref<pravix::String>>* cells)
        {
            auto* record = pravix::NewObject<PlacementSequence>(name);
            for (int32_t k = 1; k < cells->Length(); k++)
            {
                auto* parts = cells->Data()[k]->Split(u'|');
                Part(parts, 5); // all six parts, or the cell is malformed
                auto* id = Part(parts, 0)->Split(u':');
                record->ids->Add(pravix::Int32::Parse(Part(id, 0)));
                record->subIds->Add(id->Length() > 1 ? pravix::Int32::Parse(id->Data()[1]) : -1);
                record->points->Add(ReadPoint(Part(parts, 1)));
                pravix::List<bool>* flags[] = {record->flags1, record->flags2, record->flags3, record->flags4};
                for (int32_t f = 0; f < 4; f++)
                    flags[f]->Add(Part(parts, 2 + f)->ToLower()->Equals(TrueFlagText()));
            }
            return record;
        });
}
} // namespace Game
