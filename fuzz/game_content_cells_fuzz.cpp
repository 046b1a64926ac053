// Feeds mutated cells of one entry to the entry script loader and the goal factory. The input's lines are
// the cells: a script line's five (text, speaker, value, kind, kind's data), one line after another, then
// after a line "==" a goal's four (kind, two parameters, reward), and after a second "==" a prepared entry's
// ten head cells and each sub-entry's four (kind, names, values, pairs or picks). A kind cell "#n" names line kind n of
// the kinds' table, so that every kind is reached. Only the readers' parse and index errors may come out, and after
// every load the player's language is current again.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzGameWorld.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "fuzz/FuzzContentTables.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/ScriptLineKinds.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TextAssetLoader.h"
#include "managed/game/state/ConditionRuleFactory.h"

namespace
{
contenttables::Assets s_Assets;
pravix::Ref<Game::ContentEntry> s_Entry;

const char kPrefix[] = "Fz";
// The key prefix of an entry of stage 0, number 0, in "F", with neither flag.
const char kEntryPrefix[] = "entry0_plain_0_F";

contenttables::Cells FixedCells()
{
    contenttables::Cells cells;
    for (const char* language : {"en", "af", "ar", "be", "bg"})
        cells[language]["Popup"] = {{"title1", "T"}, {"text1", "X"}, {"optionA1", "A"}, {"optionB1", "B"}};
    return cells;
}

std::string KindName(const std::string& cell)
{
    if (cell.size() < 2 || cell[0] != '#')
        return cell;
    const int count = Game::ScriptLineKinds::Count();
    return Game::ScriptLineKinds::NameAt(std::atoi(cell.c_str() + 1) % count);
}

contenttables::Cells CellsOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; i++)
    {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    contenttables::Cells cells = FixedCells();
    const std::string prefix = std::string(kPrefix) + "_part1";
    size_t at = 0;
    for (int d = 1; at + 5 <= lines.size() && lines[at] != "=="; d++, at += 5)
    {
        const std::string key = prefix + "_line" + std::to_string(d);
        cells["en"]["Content"][key] = lines[at];
        cells["ar"]["Content"][key] = lines[at + 1];
        cells["af"]["Content"][key] = lines[at + 2];
        cells["be"]["Content"][key] = KindName(lines[at + 3]);
        cells["bg"]["Content"][key] = lines[at + 4];
    }
    while (at < lines.size() && lines[at] != "==")
        at++;
    at++;
    for (int g = 1; at + 4 <= lines.size() && lines[at] != "=="; g++, at += 4)
    {
        const std::string key = prefix + "_goal" + std::to_string(g);
        cells["af"]["Content"][key] = lines[at];
        cells["be"]["Content"][key] = lines[at + 1];
        cells["bg"]["Content"][key] = lines[at + 2];
        cells["ar"]["Content"][key] = lines[at + 3];
    }
    while (at < lines.size() && lines[at] != "==")
        at++;
    at++;
    // The prepared entry's head, then each sub-entry's four cells.
    const char* const head[][2] = {{"af", "_head1"}, {"af", "_head3"}, {"af", "_head5"}, {"ar", "_head1"},
                                   {"ar", "_head2"}, {"ar", "_head4"}, {"be", "_head1"}, {"be", "_head2"},
                                   {"bg", "_head1"}, {"bg", "_head2"}};
    for (const auto& [language, suffix] : head)
        if (at < lines.size())
            cells[language]["Content"][std::string(kEntryPrefix) + suffix] = lines[at++];
    // A count of more sub-entries than the input can fill only repeats the reads.
    std::string& count = cells["bg"]["Content"][std::string(kEntryPrefix) + "_head1"];
    if (std::atoi(count.c_str()) > 8)
        count = "8";
    for (int i = 1; at + 4 <= lines.size(); i++, at += 4)
    {
        const std::string key = std::string(kEntryPrefix) + "_part" + std::to_string(i);
        cells["af"]["Content"][key] = lines[at];
        cells["ar"]["Content"][key] = lines[at + 1];
        cells["be"]["Content"][key] = lines[at + 2];
        cells["bg"]["Content"][key] = lines[at + 3];
    }
    return cells;
}

// The errors a bad cell is allowed to raise.
template <class F> void AllowingCellErrors(F&& read)
{
    try
    {
        read();
    }
    catch (pravix::FormatException*)
    {
    }
    catch (pravix::OverflowException*)
    {
    }
    catch (pravix::IndexOutOfRangeException*)
    {
    }
    // Index errors of lists, and a group set-up's repeated pair key.
    catch (pravix::ArgumentException*)
    {
    }
    catch (pravix::KeyNotFoundException*)
    {
    }
    if (Game::LanguageManager::GetLanguage() != Game::LanguageSettings::GetSavedLanguage())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The language manager keeps its language in the preferences.
    fuzzgame::StartWorld()->SetSystemTexts("", "");
    s_Assets = contenttables::Install(FixedCells(), {"Content", "Popup"});
    Game::LanguageManager::Initialize();
    // The presets the placement kinds name.
    contenttables::AddText("Tables/PointSequences", "# none\n");
    contenttables::AddText("Tables/PlacementSequences",
                           "Pair\t3|1,2|false|false|false|false\t42:6|5,6|true|true|true|true\n");
    Game::TextAssetLoader::Instance();
    s_Entry = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Entry"))->AddComponent<Game::ContentEntry>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    contenttables::Rewrite(s_Assets, CellsOf(data, size));
    Game::LanguageManager::Initialize();
    AllowingCellErrors(
        [&]
        {
            auto* firstTexts = pravix::NewObject<Game::ContentDatabase::NameList>();
            firstTexts->Add(
                Game::LanguageManager::Get(pravix::Str("Fz_part1_line1"), Game::ContentTexts::ContentTable()));
            Game::ContentDatabase::ContentTableLoader(firstTexts, s_Entry, Game::ContentTexts::ContentTable(),
                                                      pravix::Str(kPrefix));
        });
    AllowingCellErrors([&] { Game::ConditionRuleFactory::ReadGoals(pravix::Str(kPrefix), 1); });
    auto* entry = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("F"))->AddComponent<Game::ContentEntry>();
    entry->namePart = pravix::Str("F");
    auto* entries = pravix::NewObject<Game::ConditionRuleFactory::EntryMap>();
    entries->Add(0, entry);
    AllowingCellErrors([&] { Game::ConditionRuleFactory::PrepareEntries(entries); });
    TessalyEngine::Object::DestroyImmediate(entry->GetGameObject());
    return 0;
}
