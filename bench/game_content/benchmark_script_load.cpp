#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "fuzz/FuzzContentTables.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/LanguageManager.h"

namespace scriptloadbench
{
constexpr int kLines = 2000;
const char* const kColumns[] = {"en", "ar", "af", "be", "bg"};

std::string LineKey(int d)
{
    return "Bench_part1_line" + std::to_string(d);
}

// Every line speaks with a two-number speaker and a value, and sends a command with numbers to a target.
contenttables::Cells ScriptCells()
{
    contenttables::Cells cells;
    for (int d = 1; d <= kLines; d++)
    {
        const std::string key = LineKey(d);
        cells["en"]["Content"][key] = "Line " + std::to_string(d) + " of the long script";
        cells["ar"]["Content"][key] = "3,2";
        cells["af"]["Content"][key] = std::to_string(d);
        cells["be"]["Content"][key] = "SendEach";
        cells["bg"]["Content"][key] = "Scout!4,5";
    }
    return cells;
}

// The managed engine world with the script's text tables, started once for the run; the language
// manager keeps its language in the preferences, and its logs stay off the output.
void StartWorld()
{
    static const bool started = []
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        pravix::InitializeRuntime();
        NewManagedEngineEnvironment()->SetUp();
        SetConsoleOutputHook([](int, const char*, va_list) { return 0; });
        (new ManagedEngineWorld())->SetSystemTexts("", "");
        contenttables::Install(ScriptCells(), {"Content"});
        Game::LanguageManager::Initialize();
        return true;
    }();
    (void)started;
}

void ScriptLoad(benchmark::State& state)
{
    StartWorld();
    auto* entry =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Entry"))->AddComponent<Game::ContentEntry>();
    auto* firstTexts = pravix::NewObject<Game::ContentDatabase::NameList>();
    firstTexts->Add(Game::LanguageManager::Get(pravix::Str("Bench_part1_line1"), Game::ContentTexts::ContentTable()));
    for (auto _ : state)
    {
        Game::ContentDatabase::ContentTableLoader(firstTexts, entry, Game::ContentTexts::ContentTable(),
                                                  pravix::Str("Bench"));
        benchmark::DoNotOptimize(Game::ReactionDirector::ScriptQueue());
    }
    if ((*Game::ReactionDirector::ScriptQueue())[0]->Count() != kLines)
        state.SkipWithError("the script did not load whole");
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same cells read by key and column from one hash table, the keys composed as the loader composes them.
void HashTableCells(benchmark::State& state)
{
    std::unordered_map<std::string, std::string> table;
    for (const auto& [column, byTable] : ScriptCells())
        for (const auto& [key, text] : byTable.at("Content"))
            table[key + '\x1f' + column] = text;
    for (auto _ : state)
    {
        size_t read = 0;
        for (int d = 1; d <= kLines; d++)
        {
            const std::string key = LineKey(d) + '\x1f';
            for (const char* column : kColumns)
                read += table.find(key + column)->second.size();
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace scriptloadbench

BENCHMARK(scriptloadbench::ScriptLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(scriptloadbench::HashTableCells)->Unit(benchmark::kMillisecond);
