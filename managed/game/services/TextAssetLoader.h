#pragma once

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/PlacementSequence.h"
#include "managed/game/services/PointSequence.h"

namespace Game
{
// Reads the game's two tab-separated layout tables once, when Instance creates it, and keeps them for the
// scene. A line is a row name and its entry cells; empty lines and lines starting with '#' are skipped,
// and a name that comes again keeps its first row.
class TextAssetLoader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TextAssetLoader, TessalyEngine::PravixBehaviour)
public:
    using PointTable = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<PointSequence>>;
    using PlacementTable = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<PlacementSequence>>;

    TextAssetLoader();

    static TextAssetLoader* Instance();
    PRAVIX_MESSAGE(void, Awake);
    // The point table, then the placement table; a table that fails stops the loading.
    void Load();

    // One table's text into its map. Point cells are "id|x,y"; placement cells "id[:subId]|x,y|f1|f2|f3|f4"
    // with each flag true when its lower case is "true". A malformed cell logs an error naming the table
    // and the line and stops: the rows before it stay, its own row and the rest are not read.
    static bool ReadPointTable(pravix::String* tableName, pravix::String* text, PointTable* table);
    static bool ReadPlacementTable(pravix::String* tableName, pravix::String* text, PlacementTable* table);

    PRAVIX_FIELD(pointSequences, pravix::kFieldPublic, pravix::Ref<PointTable>);
    PRAVIX_FIELD(placementSequences, pravix::kFieldPublic, pravix::Ref<PlacementTable>);

private:
    static inline pravix::Ref<TextAssetLoader> s_Instance;
};
} // namespace Game
