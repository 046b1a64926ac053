#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
namespace
{
using pravix::Str;
using pravix::String;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The process's resident memory now, and its peak since ResetPeakResident, from the kernel's own count.
int64_t ResidentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    return -1;
}

bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

class DataStore : public ServicesTest
{
protected:
    // A store of its own for each test, listing the world's data folder, and the camera under which a
    // failed load shows its dialog.
    DataStore()
    {
        AddDialogCamera();
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("store under test"));
        store = holder->AddComponent<GameDataStore>();
        store->Initialize();
    }

    GameDataStore* Reloaded(String* path)
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("second store"));
        GameDataStore* other = holder->AddComponent<GameDataStore>();
        other->Initialize();
        EXPECT_TRUE(other->Load(path));
        return other;
    }

    std::string Path() const { return store->currentPath->ToUTF8(); }
    // The store's error lines logged so far that begin so, each declared as expected: the reason that
    // follows may be any of several a damage gives.
    void ExpectStoreLines(const std::string& start)
    {
        int32_t found = 0;
        for (const LogCapture::Entry& entry : log.Entries())
            if (entry.message.rfind("GameDataStore: " + start, 0) == 0)
            {
                ExpectLoggedLine(entry.message);
                found++;
            }
        EXPECT_GT(found, 0) << "no line begins with " << start;
    }
    std::string Text(const char* key) { return store->GetString(Str(key))->ToUTF8(); }

    // Back dates a date entry, as if that much time had passed since it was written.
    void Backdate(String* key, int64_t seconds)
    {
        const pravix::DateTime then{pravix::DateTime::Now().ticks - seconds * pravix::DateTime::kTicksPerSecond};
        store->SetString(key, then.ToString(GameDataStore::DateFormat()));
    }

    pravix::Ref<GameDataStore> store;
};

// Texts that the old file format split or corrupted: U+FFFD, the half-width forms that scramble onto the
// separators, the lowest controls, Hangul that scrambles into a lone surrogate, and surrogate halves.
const std::u16string kHardTexts[] = {
    u"セーブデータ 세이브 파일",
    u"\uFFFD\uFFA5\uFFBE\uFFC0\uFFDC\uFFE2\uFFEE",
    std::u16string(u"\u0000\u0001\u0002\u0003 #! ", 9),
    u"\uD79C\uD7A3\uD7B0\uD7FB 한글",
    std::u16string(u"\U0001F600 lone ") + char16_t(0xD83D) + u" half " + char16_t(0xDE00),
};

TEST_F(DataStore, ANewGameRoundTripsEveryKindOfValue)
{
    store->newGameStartIndex = 5;
    store->newGameStartName = Str("Finale");
    store->NewGame();
    store->SetFloat(Str("speed"), 1.25f);
    store->SetColor(Str("tint"), TessalyEngine::Color(0.25f, 0.5f, 1.0f, 0.75f));
    auto* list = pravix::NewObject<GameDataStore::StringList>();
    list->Add(Str("a"));
    list->Add(Str("b"));
    store->SetStringList(Str("list"), list);
    for (size_t i = 0; i < std::size(kHardTexts); i++)
        store->SetString(pravix::String::Concat(Str("hard"), pravix::Int32::ToString(static_cast<int32_t>(i))),
                         pravix::String::FromUTF16(kHardTexts[i]));
    store->SetString(Str("ключ #!"), Str("value"));
    ASSERT_TRUE(store->Save(true));
    EXPECT_TRUE(store->isSaved);

    const std::string bytes = ReadBytes(Path());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ('#', bytes.back());
    EXPECT_EQ(bytes, ReadBytes(Path() + ".bak"));
    EXPECT_EQ(1, store->saveFiles->Count());

    GameDataStore* loaded = Reloaded(store->currentPath);
    EXPECT_TRUE(loaded->isSaved);
    EXPECT_EQ(5, loaded->GetInt(GameDataStore::StageIndexKey()));
    EXPECT_EQ(60000, loaded->GetInt(GameDataStore::MoneyKey()));
    EXPECT_EQ(3250, loaded->GetInt(GameDataStore::CounterKey()));
    EXPECT_EQ("Finale", loaded->GetString(Str("stageName6"))->ToUTF8());
    const std::pair<String*, int32_t> maps[] = {{GameDataStore::StageCounterMapKey(), 3250},
                                                {GameDataStore::StageSpendingMapKey(), 0},
                                                {GameDataStore::StageMoneyMapKey(), 60000}};
    for (const auto& [key, value] : maps)
    {
        GameDataStore::IntMap* map = loaded->GetIntMap(key);
        EXPECT_EQ(1, map->Count());
        EXPECT_EQ(value, map->Get(Str("5_stage")));
    }
    EXPECT_TRUE(loaded->GetBool(GameDataStore::StartFirstEntryKey()));
    EXPECT_EQ(1.25f, loaded->GetFloat(Str("speed")));
    const TessalyEngine::Color tint = loaded->GetColor(Str("tint"));
    EXPECT_EQ(0.5f, tint.g);
    EXPECT_EQ(0.75f, tint.a);
    EXPECT_EQ(2, loaded->GetStringList(Str("list"))->Count());
    for (size_t i = 0; i < std::size(kHardTexts); i++)
        EXPECT_TRUE(
            loaded->GetString(pravix::String::Concat(Str("hard"), pravix::Int32::ToString(static_cast<int32_t>(i))))
                ->View() == kHardTexts[i])
            << "hard text " << i;
    EXPECT_EQ("value", loaded->GetString(Str("ключ #!"))->ToUTF8());
    EXPECT_EQ("Standard", loaded->GetString(GameModeSettings::ModeKey())->ToUTF8());
}

TEST_F(DataStore, PlayTimeCountsWholeMinutesFromCreationThenFromEachSave)
{
    store->NewGame();
    Backdate(GameDataStore::CreationDateKey(), 90 * 60 + 20);
    ASSERT_TRUE(store->Save(false));
    EXPECT_EQ(90, store->GetInt(GameDataStore::PlayTimeKey()));
    Backdate(GameDataStore::ClockStartKey(), 30);
    ASSERT_TRUE(store->Save(false));
    EXPECT_EQ(90, store->GetInt(GameDataStore::PlayTimeKey()));
    Backdate(GameDataStore::ClockStartKey(), 150);
    ASSERT_TRUE(store->Save(false));
    EXPECT_EQ(92, store->GetInt(GameDataStore::PlayTimeKey()));

    store->SetString(GameDataStore::ClockStartKey(), Str("yesterday"));
    EXPECT_THROW(store->Save(false), pravix::FormatException*);
}

TEST_F(DataStore, AccessorsReadDefaultsAndDamagedValues)
{
    store->NewGame();
    EXPECT_EQ(0, store->GetInt(Str("missing")));
    EXPECT_TRUE(log.Entries().empty());
    store->SetString(Str("bad"), Str("x"));
    EXPECT_EQ(0, store->GetInt(Str("bad")));
    EXPECT_TRUE(log.Contains(store->Scramble(Str("bad"), true)->ToUTF8() + " is no number: x"));
    ExpectStoreLines("the value of " + store->Scramble(Str("bad"), true)->ToUTF8() + " is no number: x");

    struct ListCase
    {
        const char* text;
        size_t count;
    };
    for (const ListCase& c : {ListCase{nullptr, 1}, ListCase{"", 1}, ListCase{"a||", 3}, ListCase{"a|b", 2}})
    {
        if (c.text != nullptr)
            store->SetString(Str("list"), Str(c.text));
        else
            store->DeleteKey(Str("list"));
        EXPECT_EQ(static_cast<int32_t>(c.count), store->GetStringList(Str("list"))->Count()) << c.text;
    }
    auto* trailing = pravix::NewObject<GameDataStore::StringList>();
    for (const char* item : {"a", "", ""})
        trailing->Add(Str(item));
    store->SetStringList(Str("list"), trailing);
    EXPECT_EQ("a", Text("list"));

    store->SetString(Str("map"), Str("a=1||=5|b=2"));
    GameDataStore::IntMap* map = store->GetIntMap(Str("map"));
    EXPECT_EQ(2, map->Count());
    EXPECT_EQ(1, map->Get(Str("a")));
    EXPECT_EQ(2, map->Get(Str("b")));
    EXPECT_EQ(0, store->GetIntMap(Str("no map"))->Count());
    for (const char* bad : {"a=1|a=2", "a", "a=x"})
    {
        store->SetString(Str("map"), Str(bad));
        try
        {
            store->GetIntMap(Str("map"));
            ADD_FAILURE() << bad;
        }
        catch (pravix::FormatException* error)
        {
            EXPECT_EQ("GameDataStore: the value of map is not a map of numbers", error->GetMessage()->ToUTF8());
        }
    }

    store->SetString(Str("tint"), Str("HSVA(0, 0, 0, 0)"));
    EXPECT_EQ(1.0f, store->GetColor(Str("tint")).r);
    store->SetString(Str("tint"), Str("RGBA(1, 2)"));
    EXPECT_THROW(store->GetColor(Str("tint")), pravix::FormatException*);
    EXPECT_THROW(store->GetFloat(Str("no float")), pravix::FormatException*);

    ASSERT_TRUE(store->Save(false));
    EXPECT_TRUE(store->GetBoolOr(Str("flag"), true));
    EXPECT_FALSE(store->isSaved);
    EXPECT_EQ("True", Text("flag"));
    EXPECT_THROW(store->SetString(Str("k"), nullptr), pravix::ArgumentNullException*);
}

TEST_F(DataStore, FloatsAndDatesAreInvariantUnderAGermanLocale)
{
    pravix::CultureInfo::SetCurrentCulture(pravix::CultureInfo::FromLocaleName("de_DE.UTF-8"));
    store->NewGame();
    store->SetFloat(Str("speed"), 1.5f);
    EXPECT_EQ("1.5", Text("speed"));
    ASSERT_TRUE(store->Save(false));
    GameDataStore* loaded = Reloaded(store->currentPath);
    pravix::CultureInfo::SetCurrentCulture(nullptr);
    EXPECT_EQ(1.5f, loaded->GetFloat(Str("speed")));
    EXPECT_EQ("1.1", loaded->GetString(GameModeSettings::OpposingPowerKey())->ToUTF8());
}

TEST_F(DataStore, FailedLoadsLeaveAnEmptyTableAPopUpAndNoSave)
{
    store->NewGame();
    store->SetInt(Str("keep"), 1);
    ASSERT_TRUE(store->Save(false));
    const std::string good = Path();
    const std::string folder = store->dataFolder->ToUTF8();
    WriteBytes(folder + "/unmarked.sav", "a!b#");
    std::string twice = ReadBytes(good);
    twice += twice;
    WriteBytes(folder + "/twice.sav", twice);

    for (const std::string& bad : {folder + "/missing.sav", folder + "/unmarked.sav", folder + "/twice.sav"})
    {
        log.Clear();
        const std::string before = ReadBytes(bad);
        String* path = String::FromUTF8(bad.c_str());
        EXPECT_FALSE(store->Load(path)) << bad;
        EXPECT_TRUE(log.Contains("could not load the save file " + bad));
        ExpectStoreLines("could not load the save file " + bad + ": ");
        PopupDialog* dialog = TessalyEngine::Object::FindOneOfType<PopupDialog>();
        ASSERT_NE(nullptr, dialog);
        EXPECT_NE(std::string::npos, dialog->textLabel->GetText()->ToUTF8().find(bad));
        EXPECT_EQ(store->GetGameObject(), dialog->callbackTarget.Get());
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
        EXPECT_EQ(0, store->entries->Count());
        EXPECT_EQ(bad, Path());

        EXPECT_FALSE(store->Save(false)) << "a failed load must not be written over";
        EXPECT_TRUE(log.Contains("not saving over " + bad));
        ExpectStoreLines("not saving over " + bad + ", which failed to load");
        EXPECT_EQ(before, ReadBytes(bad));
    }
    EXPECT_TRUE(store->Load(String::FromUTF8(good.c_str())));
    EXPECT_EQ(1, store->GetInt(Str("keep")));
    EXPECT_TRUE(store->Save(false));
}

// A file cut short anywhere, with one byte changed anywhere, or with another marker does not load: the
// error names the file and why, the player gets an empty table, the damaged file keeps its bytes, and a new
// game starts a file of its own beside it.
TEST_F(DataStore, ADamagedFileIsRefusedByItsDigestAndKept)
{
    store->NewGame();
    store->SetInt(Str("health"), 37);
    store->SetString(Str("name"), Str("Ada"));
    ASSERT_TRUE(store->Save(false));
    const std::string good = ReadBytes(Path());
    const std::string folder = store->dataFolder->ToUTF8();
    const std::string marker = store->Scramble(Str("TessalySave"), true)->ToUTF8();
    ASSERT_NE(std::string::npos, good.find(marker));

    struct Damage
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::vector<Damage> damages = {
        {"last byte cut", good.substr(0, good.size() - 1), "its digest does not match"},
        {"digest cut away", good.substr(0, good.rfind('#', good.size() - 2) + 1), "it has no digest"},
        {"other marker", std::string(good).replace(good.find(marker), 1, "x"), "it has no save marker"},
        {"doubled", good + good, "it holds a key twice"},
    };
    for (const size_t at : {size_t{0}, good.size() / 3, good.size() / 2, good.size() - 3})
    {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x04);
        damages.push_back({"flipped byte", flipped, nullptr});
        damages.push_back({"cut short", good.substr(0, at), nullptr});
    }
    for (size_t i = 0; i < damages.size(); i++)
    {
        const Damage& damage = damages[i];
        const std::string path = folder + "/damaged" + std::to_string(i) + ".sav";
        WriteBytes(path, damage.bytes);
        log.Clear();
        EXPECT_FALSE(store->Load(String::FromUTF8(path.c_str()))) << damage.name << " at case " << i;
        EXPECT_TRUE(log.Contains("could not load the save file " + path + ": ")) << damage.name;
        ExpectStoreLines("could not load the save file " + path + ": ");
        if (damage.reason != nullptr)
        {
            EXPECT_TRUE(log.Contains(damage.reason)) << damage.name;
        }
        while (auto* dialog = TessalyEngine::Object::FindOneOfType<PopupDialog>())
            TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
        EXPECT_EQ(0, store->entries->Count()) << damage.name;
        EXPECT_FALSE(store->Save(false)) << damage.name;
        ExpectStoreLines("not saving over " + path + ", which failed to load");
        EXPECT_EQ(damage.bytes, ReadBytes(path)) << damage.name;
    }

    store->NewGame();
    ASSERT_TRUE(store->Save(false));
    EXPECT_NE(folder + "/damaged0.sav", Path());
    EXPECT_EQ(damages[0].bytes, ReadBytes(folder + "/damaged0.sav")) << "a fresh start leaves the damaged file";
    WriteBytes(folder + "/good.sav", good);
    EXPECT_EQ(37, Reloaded(String::FromUTF8((folder + "/good.sav").c_str()))->GetInt(Str("health")))
        << "the same bytes undamaged load";
}

// Files written before the digest (revision 1) load without one.
TEST_F(DataStore, AFileFromBeforeTheDigestStillLoads)
{
    std::string text;
    for (const auto& [key, value] :
         {std::pair{"saveFormat", "TessalySave"}, {"saveFormatRevision", "1"}, {"health", "12"}})
        text += store->Scramble(Str(key), true)->ToUTF8() + "!" + store->Scramble(Str(value), true)->ToUTF8() + "#";
    const std::string path = store->dataFolder->ToUTF8() + "/older.sav";
    WriteBytes(path, text);
    ASSERT_TRUE(store->Load(String::FromUTF8(path.c_str())));
    EXPECT_EQ(12, store->GetInt(Str("health")));
    ASSERT_TRUE(store->Save(false));
    EXPECT_EQ(12, Reloaded(store->currentPath)->GetInt(Str("health"))) << "saved again, with its digest";
    EXPECT_EQ("2", Reloaded(store->currentPath)->GetString(Str("saveFormatRevision"))->ToUTF8());
}

// Quitting keeps unsaved changes of the current game, and does nothing without one, after a failed load
// (the damaged file stays) or when everything is saved.
TEST_F(DataStore, QuittingSavesTheCurrentGameOnlyWhenItHasChanges)
{
    auto quit = [&] { store->GetGameObject()->SendMessage(Str("OnApplicationQuit")); };
    log.Clear();
    quit();
    EXPECT_FALSE(log.Contains("GameDataStore")) << "no current game, nothing to say";

    store->NewGame();
    store->SetInt(Str("health"), 7);
    quit();
    ASSERT_TRUE(pravix::File::Exists(store->currentPath));
    EXPECT_EQ(7, Reloaded(store->currentPath)->GetInt(Str("health")));
    const std::string saved = ReadBytes(Path());
    log.Clear();
    quit();
    EXPECT_FALSE(log.Contains("saving after")) << "all saved: the file is not written again";
    EXPECT_EQ(saved, ReadBytes(Path()));

    const std::string damaged = saved.substr(0, saved.size() / 2);
    WriteBytes(Path(), damaged);
    EXPECT_FALSE(store->Load(store->currentPath));
    ExpectStoreLines("could not load the save file " + Path() + ": ");
    while (auto* dialog = TessalyEngine::Object::FindOneOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
    log.Clear();
    quit();
    EXPECT_FALSE(log.Contains("not saving over"));
    EXPECT_EQ(damaged, ReadBytes(Path()));
}

TEST_F(DataStore, ABackupIsCheckedBeforeItReplacesTheMainFile)
{
    store->NewGame();
    store->SetInt(Str("version"), 1);
    ASSERT_TRUE(store->Save(true));
    const std::string main = Path();
    store->SetInt(Str("version"), 2);
    ASSERT_TRUE(store->Save(false));
    const std::string current = ReadBytes(main);

    WriteBytes(main + ".bak", "damaged!backup#");
    EXPECT_FALSE(store->Load(String::FromUTF8((main + ".bak").c_str())));
    ExpectStoreLines("could not load the save file " + main + ".bak: ");
    EXPECT_EQ(current, ReadBytes(main));

    store->NewGame();
    store->SetInt(Str("version"), 3);
    store->currentPath = String::FromUTF8(main.c_str());
    ASSERT_TRUE(store->Save(true));
    store->SetInt(Str("version"), 4);
    ASSERT_TRUE(store->Save(false));
    ASSERT_TRUE(store->Load(String::FromUTF8((main + ".bak").c_str())));
    EXPECT_EQ(main, Path());
    EXPECT_EQ(3, Reloaded(store->currentPath)->GetInt(Str("version")));
}

TEST_F(DataStore, AFailedWriteKeepsTheOldFile)
{
    store->NewGame();
    ASSERT_TRUE(store->Save(false));
    const std::string before = ReadBytes(Path());
    ASSERT_EQ(0, mkdir((Path() + ".tmp").c_str(), 0755)) << "a folder where the temporary file would go";
    store->SetInt(Str("more"), 1);
    EXPECT_FALSE(store->Save(false));
    EXPECT_TRUE(log.Contains("could not write " + Path()));
    ExpectStoreLines("could not write " + Path() + ": ");
    EXPECT_EQ(before, ReadBytes(Path()));

    store->currentPath = nullptr;
    EXPECT_FALSE(store->Save(false));
    ExpectStoreLines("there is no save file to write");
}

// A folder where the current file stands is left as it is: the save goes to a file of its own beside it,
// in the folder's place in the list, and the next start finds it; a load of the folder names it.
TEST_F(DataStore, AFolderInTheSavesPlaceIsReportedAndTheGameSavedBesideIt)
{
    store->NewGame();
    ASSERT_TRUE(store->Save(false));
    const std::string folder = Path();
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder + "/inside");
    WriteBytes(folder + "/inside/kept.txt", "kept");
    store->SetInt(Str("health"), 9);

    log.Clear();
    ASSERT_TRUE(store->Save(false));
    EXPECT_TRUE(log.Contains("could not write " + folder + ": it is a folder; saving to " + Path() + " instead"));
    EXPECT_NE(folder, Path());
    EXPECT_EQ("kept", ReadBytes(folder + "/inside/kept.txt"));
    EXPECT_TRUE(store->isSaved);
    ASSERT_EQ(1, store->saveFiles->Count());
    EXPECT_EQ(Path(), (*store->saveFiles)[0]->ToUTF8());
    const std::string beside = Path();
    EXPECT_EQ(9, Reloaded(store->currentPath)->GetInt(Str("health")));
    store->Initialize();
    ASSERT_EQ(1, store->saveFiles->Count()) << "the next start lists the file and not the folder";
    EXPECT_EQ(beside, (*store->saveFiles)[0]->ToUTF8());

    log.Clear();
    EXPECT_FALSE(store->Load(String::FromUTF8(folder.c_str())));
    EXPECT_TRUE(log.Contains("could not load the save file " + folder + ": it is a folder"));
    ExpectStoreLines("could not load the save file " + folder + ": it is a folder");
    while (auto* dialog = TessalyEngine::Object::FindOneOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
}

int64_t OneInstant()
{
    return 639028224000000000;
}

// A fixed clock starts every new game in the same tick: a new game's file goes beside another game's file or
// a folder of its name, and leaves both as they are.
TEST_F(DataStore, ANewGameInAnOccupiedNameGoesBesideIt)
{
    pravix::DateTime::SetClockSource(&OneInstant);
    struct RealClock
    {
        ~RealClock() { pravix::DateTime::SetClockSource(nullptr); }
    } restore;
    const std::string folder = store->dataFolder->ToUTF8();
    store->NewGame();
    store->SetInt(Str("game"), 1);
    ASSERT_TRUE(store->Save(false));
    const std::string first = Path();
    EXPECT_EQ(folder + "/save_639028224000000000.sav", first);
    const std::string firstBytes = ReadBytes(first);
    std::filesystem::create_directory(folder + "/save_639028224000000001.sav");

    log.Clear();
    store->NewGame();
    store->SetInt(Str("game"), 2);
    ASSERT_TRUE(store->Save(false));
    EXPECT_EQ(folder + "/save_639028224000000002.sav", Path());
    EXPECT_TRUE(log.Contains(first + " holds another game's save"));
    EXPECT_TRUE(log.Contains(folder + "/save_639028224000000001.sav is a folder"));
    EXPECT_TRUE(firstBytes == ReadBytes(first)) << "the first game's file is kept";
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save_639028224000000001.sav"));
    EXPECT_EQ(2, Reloaded(store->currentPath)->GetInt(Str("game")));
    EXPECT_EQ(2, store->saveFiles->Count());
}

// A file far larger than any save (a sparse 200 MB one) is refused by its size: the load costs neither the
// collected heap nor the process's memory anything near its size.
TEST_F(DataStore, AFileLargerThanAnySaveIsRefusedBeforeItIsRead)
{
    const std::string huge = store->dataFolder->ToUTF8() + "/huge.sav";
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::ftruncate(fd, 200 << 20));
    ::close(fd);

    ASSERT_TRUE(ResetPeakResident());
    const int64_t resident = ResidentKilobytes("VmRSS:");
    const size_t heap = pravix::HeapSize();
    EXPECT_FALSE(store->Load(String::FromUTF8(huge.c_str())));
    const int64_t grown = ResidentKilobytes("VmHWM:") - resident;
    EXPECT_LT(grown, 16 << 10) << "kilobytes the read took at its peak";
    EXPECT_LT(pravix::HeapSize(), heap + (4 << 20));
    EXPECT_TRUE(
        log.Contains("could not load the save file " + huge + ": it is larger than any save file the game writes"));
    while (auto* dialog = TessalyEngine::Object::FindOneOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
    ExpectStoreLines("could not load the save file " + huge + ": it is larger than any save file the game writes");
    EXPECT_FALSE(store->Save(false)) << "and it is not written over";
    ExpectStoreLines("not saving over " + huge + ", which failed to load");
    EXPECT_EQ(200 << 20, static_cast<int64_t>(std::filesystem::file_size(huge)));
}

TEST_F(DataStore, SaveFilesAreListedKeptInPlaceAndMovedAsideOnRemoval)
{
    EXPECT_FALSE(store->HasSaveFiles());
    store->NewGame();
    ASSERT_TRUE(store->Save(false));
    store->currentPath = String::Concat(store->currentPath, Str("2.sav"));
    ASSERT_TRUE(store->Save(false));
    WriteBytes(store->dataFolder->ToUTF8() + "/notes.txt", "not a save");
    store->Initialize();
    ASSERT_EQ(2, store->saveFiles->Count());
    const std::string listed[] = {(*store->saveFiles)[0]->ToUTF8(), (*store->saveFiles)[1]->ToUTF8()};
    for (int32_t index : {1, 0})
    {
        EXPECT_TRUE(store->LoadByIndex(index));
        EXPECT_TRUE(store->Save(false));
        ASSERT_EQ(2, store->saveFiles->Count()) << "an existing file keeps its place";
        EXPECT_EQ(listed[0], (*store->saveFiles)[0]->ToUTF8());
        EXPECT_EQ(listed[1], (*store->saveFiles)[1]->ToUTF8());
    }
    EXPECT_THROW(store->LoadByIndex(2), pravix::ArgumentOutOfRangeException*);
    String* first = store->currentPath;

    store->DeleteCurrentFile();
    EXPECT_EQ(1, store->saveFiles->Count());
    EXPECT_FALSE(pravix::File::Exists(first));
    EXPECT_TRUE(pravix::File::Exists(String::Concat(first, GameDataStore::RemovalSuffix())));
}

TEST_F(DataStore, TheInstanceIsFoundOrMadeOnceAndOutlivesItsRivals)
{
    GameDataStore* instance = GameDataStore::Instance();
    EXPECT_EQ(store.Get(), instance) << "Initialize made the test's store the instance";
    TessalyEngine::Object::DestroyImmediate(store->GetGameObject());
    GameDataStore* made = GameDataStore::Instance();
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(made));
    EXPECT_EQ("GameDataStore", made->GetGameObject()->GetName()->ToUTF8());
    EXPECT_EQ(made, GameDataStore::Instance());
    EXPECT_EQ(0u, made->dataFolder->ToUTF8().find(world.DataFolder())) << "the world's persistent data path";

    auto* rivalHolder = pravix::NewObject<TessalyEngine::GameObject>(Str("rival"));
    pravix::Ref<GameDataStore> rival = rivalHolder->AddComponent<GameDataStore>();
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(rival)) << "a second store's object is destroyed as it wakes";
    EXPECT_EQ(made, GameDataStore::Instance());
}

TEST_F(DataStore, TheScrambleWrapsTheKeyAndTheCodeUnit)
{
    store->storeKey = pravix::String::FromUTF16(u"\uFFF0k");
    const std::u16string text = u"\u0020\uFFFFabc\u0000";
    String* scrambled = store->Scramble(String::FromUTF16(text), true);
    EXPECT_EQ(static_cast<char16_t>(0x0020 + 0xFFF0 - 0x10000), scrambled->View()[0]);
    EXPECT_EQ(static_cast<char16_t>(u'a' + 0xFFF0 - 0x10000), scrambled->View()[2]);
    EXPECT_TRUE(store->Scramble(scrambled, false)->View() == text);
    EXPECT_EQ(0, store->Scramble(String::Empty(), true)->Length());
}
} // namespace
} // namespace Game
