#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "Platform/Pravix/Heap.h"
#include "bench/game_services/BenchGameWorld.h"
#include "fuzz/FuzzContentTables.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/services/LanguageManager.h"

namespace mailloadbench
{
constexpr int kMails = 300;
constexpr int kBranches = 2;
constexpr int kOutcomes = 2;
constexpr int kEffects = 3;
// The store reads every mail number up to this one; those past the table are gaps.
constexpr int kLastNumber = 1000;
// The player's language holds the words, the first data sheet the configuration and the effect keys, the
// second the effect values.
const char* const kWords = "en";
const char* const kKeys = "af";
const char* const kValues = "ar";
const char* const kEffectKeys[kEffects] = {"coinsGain", "tallyGain", "item"};

std::string MailId(int number)
{
    char id[16];
    std::snprintf(id, sizeof(id), "mail%03d", number);
    return id;
}

std::string OutcomeKey(const std::string& id, int b, int o)
{
    return id + "_b" + std::to_string(b) + "_o" + std::to_string(o);
}

// 300 mails, each with two branches of two outcomes, each outcome with three effects.
contenttables::Cells MailCells()
{
    contenttables::Cells cells;
    for (int m = 0; m < kMails; m++)
    {
        const std::string id = MailId(m);
        auto& words = cells[kWords]["Mail"];
        auto& keys = cells[kKeys]["Mail"];
        auto& values = cells[kValues]["Mail"];
        words[id + "_title"] = "Letter " + std::to_string(m);
        words[id + "_sender"] = "The quartermaster";
        words[id + "_body"] = "A long letter asking for an answer, number " + std::to_string(m);
        keys[id + "_slotMin"] = "1";
        keys[id + "_slotMax"] = "9";
        keys[id + "_phase"] = "any";
        for (int b = 0; b < kBranches; b++)
        {
            words[id + "_b" + std::to_string(b)] = "Answer " + std::to_string(b);
            for (int o = 0; o < kOutcomes; o++)
            {
                const std::string outcome = OutcomeKey(id, b, o);
                words[outcome] = "It went well, " + std::to_string(o);
                for (int e = 0; e < kEffects; e++)
                {
                    const std::string pair = outcome + "_e" + std::to_string(e);
                    keys[pair] = kEffectKeys[e];
                    values[pair] = e == 2 ? "Items/Cap" : std::to_string(10 * (e + 1));
                }
            }
        }
    }
    return cells;
}

void StartWorld()
{
    static const bool started = []
    {
        // The language manager keeps its language in the preferences, which the platform's texts bring.
        servicesbench::StartWorld().SetSystemTexts("", "");
        contenttables::Install(MailCells(), {"Mail"});
        Game::LanguageManager::Initialize();
        return true;
    }();
    (void)started;
}

// The store's load of the whole table: every mail number's title, and for each mail its texts, its
// configuration from the keys' sheet and its branches, outcomes and effect pairs across the three sheets.
void MailTableLoad(benchmark::State& state)
{
    StartWorld();
    auto* store =
        pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Mail Bench"))->AddComponent<Game::MailStore>();
    // The first load reads each sheet's language once; the timed ones switch between the cached tables.
    store->Load();
    for (auto _ : state)
    {
        store->Load();
        benchmark::DoNotOptimize(store->allMails.Get());
    }
    bool whole = store->allMails->Count() == kMails;
    for (int m = 0; whole && m < kMails; m++)
    {
        Game::MailRecord* mail = (*store->allMails)[m];
        whole = mail->branches->Count() == kBranches && (*mail->branches)[1]->outcomes->Count() == kOutcomes &&
                (*(*mail->branches)[1]->outcomes)[1]->items->Count() == 1;
    }
    if (!whole)
        state.SkipWithError("the mail table did not load whole");
    if (Game::LanguageManager::GetLanguage() != Game::TextTableSettings::ParseLanguage(pravix::Str(kWords)))
        state.SkipWithError("the load left another language current");
    state.SetItemsProcessed(state.iterations() * kMails);
}

// The same texts, in the same order and with the same misses past each list's end, read by key from the
// three languages' tables already in memory as plain hash tables.
void LoadedTablesRead(benchmark::State& state)
{
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables;
    for (const auto& [language, byTable] : MailCells())
        for (const auto& [key, text] : byTable.at("Mail"))
            tables[language][key] = text;
    const auto& words = tables.at(kWords);
    const auto& keys = tables.at(kKeys);
    const auto& values = tables.at(kValues);
    auto read = [](const std::unordered_map<std::string, std::string>& table, const std::string& key, size_t& sum)
    {
        const auto found = table.find(key);
        if (found == table.end())
            return false;
        sum += found->second.size();
        return true;
    };
    for (auto _ : state)
    {
        size_t sum = 0;
        for (int m = 0; m <= kLastNumber; m++)
        {
            const std::string id = MailId(m);
            if (!read(words, id + "_title", sum))
                continue;
            read(words, id + "_sender", sum);
            read(words, id + "_body", sum);
            for (const char* suffix : {"_slot", "_slotMin", "_slotMax", "_phase", "_after", "_slotName"})
                read(keys, id + suffix, sum);
            for (int b = 0;; b++)
            {
                const std::string branch = id + "_b" + std::to_string(b);
                if (!read(words, branch, sum))
                    break;
                for (int o = 0;; o++)
                {
                    const std::string outcome = branch + "_o" + std::to_string(o);
                    if (!read(words, outcome, sum))
                        break;
                    for (int e = 0;; e++)
                    {
                        const std::string pair = outcome + "_e" + std::to_string(e);
                        if (!read(keys, pair, sum))
                            break;
                        read(values, pair, sum);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMails);
}
} // namespace mailloadbench

BENCHMARK(mailloadbench::MailTableLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(mailloadbench::LoadedTablesRead)->Unit(benchmark::kMillisecond);
