#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// All of the game's persistent progress: one table of named texts, keys and values kept scrambled with
// storeKey, in memory and on disk. Each started game has a save file of its own in the persistent data
// folder, written only by Save. Setters change the table alone and clear isSaved. Main thread.
//
// A save file is, for every entry, the scrambled key, '!', the scrambled value and '#', in UTF-8. A
// scrambled unit that would split the file ('!', '#') or that UTF-8 cannot hold (a lone surrogate) is
// written as U+FFFD and its four hexadecimal digits, and so is U+FFFD itself; files without such units
// read as they always did. The last entry, "saveDigest", holds the digest of the text before it; a file
// whose digest is missing or does not match is damaged and does not load.
class GameDataStore : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameDataStore, TessalyEngine::PravixBehaviour)
public:
    using IntMap = pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>;
    using StringList = pravix::List<pravix::Ref<pravix::String>>;

    GameDataStore();

    static GameDataStore* Instance();
    PRAVIX_MESSAGE(void, Awake);
    // A game quit with changes not yet written keeps them: the current file is saved as the application
    // quits. Nothing happens without a current game, after a failed load or when all is saved.
    PRAVIX_MESSAGE(void, OnApplicationQuit);
    // What the quit records before it saves: the battle under way, which the hub above the store sets.
    using QuitRecorder = void (*)();
    static void SetQuitRecorder(QuitRecorder recorder) { s_QuitRecorder = recorder; }
    // Takes over as the instance and lists the save files of the persistent data folder.
    void Initialize();
    bool HasSaveFiles() const { return saveFiles->Count() > 0; }
    // ArgumentOutOfRangeException outside saveFiles.
    bool LoadByIndex(int32_t index);
    // False for a missing file, a folder, a file larger than kLargestSaveBytes (refused before it is read),
    // one without the first marker, one holding a key twice or one whose digest is missing or does not
    // match: an error line with the path and the reason, a pop-up that tells the player why in their language,
    // an empty table, and Save refused until a new game or a good load, so the damaged file stays as it is.
    bool Load(pravix::String* path);
    // Writes the table to currentPath through a temporary file and a rename, so a failed write leaves the
    // old file whole; false when nothing was written. A folder standing at currentPath is reported and left
    // as it is, and the table goes to a new file beside it, which takes the folder's place in saveFiles.
    bool Save(bool writeBackup);
    // The new game's path is its creation time's; where a file or a folder already stands under that name
    // (a fixed-clock run starts its games in the same ticks), the next free tick's, each taken one reported.
    void NewGame();
    // Renames the current file aside with the removal suffix; the table is kept.
    void DeleteCurrentFile();

    pravix::String* GetString(pravix::String* key);
    pravix::String* GetStringOr(pravix::String* key, pravix::String* defaultValue);
    void SetString(pravix::String* key, pravix::String* value);
    bool HasKey(pravix::String* key);
    // 0 for a missing key; a text that is no number logs an error and gives 0.
    int32_t GetInt(pravix::String* key);
    int32_t GetIntOr(pravix::String* key, int32_t defaultValue);
    void SetInt(pravix::String* key, int32_t value);
    // Floats, colours and int maps are written and read in the invariant culture; a missing or damaged
    // value raises FormatException naming the key.
    float GetFloat(pravix::String* key);
    float GetFloatOr(pravix::String* key, float defaultValue);
    void SetFloat(pravix::String* key, float value);
    bool GetBool(pravix::String* key);
    bool GetBoolOr(pravix::String* key, bool defaultValue);
    void SetBool(pravix::String* key, bool value);
    // White for a text of another prefix.
    TessalyEngine::Color GetColor(pravix::String* key);
    TessalyEngine::Color GetColorOr(pravix::String* key, TessalyEngine::Color defaultValue);
    void SetColor(pravix::String* key, TessalyEngine::Color value);
    // Pieces "name=number" joined by '|'; pieces with an empty name are skipped.
    IntMap* GetIntMap(pravix::String* key);
    void SetIntMap(pravix::String* key, IntMap* map);
    // Items joined by '|': a missing key gives one empty item, trailing empty items are lost.
    StringList* GetStringList(pravix::String* key);
    void SetStringList(pravix::String* key, StringList* list);
    void DeleteKey(pravix::String* key);

    // Adds (encode) or takes off (decode) storeKey's units one by one, modulo 65536, restarting the key
    // for every text.
    pravix::String* Scramble(pravix::String* text, bool encode) const;

    static constexpr pravix::TextConstant<"playTime"> PlayTimeKey{};
    static constexpr pravix::TextConstant<"clockStart"> ClockStartKey{};
    static constexpr pravix::TextConstant<"creationDate"> CreationDateKey{};
    static constexpr pravix::TextConstant<"lastSave"> LastSaveKey{};
    static constexpr pravix::TextConstant<"stageIndex"> StageIndexKey{};
    static constexpr pravix::TextConstant<"money"> MoneyKey{};
    static constexpr pravix::TextConstant<"counter"> CounterKey{};
    // The name of stage n is under this prefix followed by n.
    static constexpr pravix::TextConstant<"stageName"> StageNamePrefix{};
    // The three per-stage maps, each entry named by the stage index followed by StageEntrySuffix.
    static constexpr pravix::TextConstant<"stageCounters"> StageCounterMapKey{};
    static constexpr pravix::TextConstant<"stageSpending"> StageSpendingMapKey{};
    static constexpr pravix::TextConstant<"stageMoney"> StageMoneyMapKey{};
    static constexpr pravix::TextConstant<"_stage"> StageEntrySuffix{};
    // The first new-game flag starts the first stage's first entry directly.
    static constexpr pravix::TextConstant<"startFirstEntry"> StartFirstEntryKey{};
    static constexpr pravix::TextConstant<"newGame"> NewGameKey{};
    // Set while a won battle's after-battle screens have not finished its stage: a game continued then goes
    // back to them, as the stage goes on only from their last screen.
    static constexpr pravix::TextConstant<"afterBattlePending"> AfterBattlePendingKey{};
    // Every save file's name ends with it; the backup adds BackupSuffix (4 characters) to the whole path.
    static constexpr pravix::TextConstant<".sav"> SaveFileSuffix{};
    static constexpr pravix::TextConstant<".bak"> BackupSuffix{};
    static constexpr pravix::TextConstant<".removed"> RemovalSuffix{};
    // Dates are written and read in this format whatever the culture.
    static constexpr pravix::TextConstant<"yyyy-MM-dd HH:mm:ss"> DateFormat{};
    // The most a save file may hold: a larger one is refused by its size before it is read, so a foreign
    // file in a save's place costs no more memory than the largest save the game writes. The first
    // battle's save is 7 KB of 78 entries, two thirds of it the inventory (55 characters an item) and the
    // battle record (about 25 a unit's field); a scrambled character takes up to 3 bytes. A campaign played
    // through with a thousand items, a full board's record and every stage's goals and names stays under
    // 256 KB; the bound is four times that.
    static constexpr int64_t kLargestSaveBytes = 1 << 20;

    // The scramble key: a setting of the component, the same default everywhere. Files written with one
    // key are read only with the same key.
    PRAVIX_FIELD(storeKey, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(entries, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(isSaved, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(saveFiles, pravix::kFieldPublic, pravix::Ref<StringList>);
    PRAVIX_FIELD(currentPath, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(dataFolder, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(newGameStartIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(newGameStartName, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    pravix::String* GetRaw(pravix::String* scrambledKey);
    void PutRaw(pravix::String* scrambledKey, pravix::String* scrambledValue);
    [[noreturn]] void ThrowDamaged(pravix::String* key, pravix::String* what);
    // The reason goes to the log as it is and to the player's notice under its key in the store's text table.
    bool FailLoad(pravix::String* path, pravix::String* reason, pravix::String* reasonKey);
    void SettleGameMode();
    pravix::String* BuildFileText();
    bool WriteWhole(pravix::String* path, pravix::String* text);
    // The data folder's save path for a creation time in ticks, moved on by one tick past every name where
    // a file or a folder already stands (a fixed-clock run can start two games in one tick), each reported:
    // nothing that stands there is written over.
    pravix::String* FreeSavePath(int64_t ticks);

    // Set by a failed load: saving then would write the empty table over the file that failed.
    bool m_LoadFailed = false;

    static inline pravix::Ref<GameDataStore> s_Instance;
    static inline QuitRecorder s_QuitRecorder = nullptr;
};
} // namespace Game
