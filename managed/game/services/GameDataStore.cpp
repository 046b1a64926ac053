#include "managed/game/services/GameDataStore.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/SystemInfo.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PopupDialog.h"

GAME_CLASS(GameDataStore, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using pravix::Literal;
using pravix::String;

constexpr char16_t kEscape = 0xFFFD;

constexpr pravix::TextConstant<"saveFormat"> FirstMarkerKey{};
constexpr pravix::TextConstant<"TessalySave"> FirstMarker{};
constexpr pravix::TextConstant<"saveFormatRevision"> SecondMarkerKey{};
// Revision 1 files were written before the digest and load without one; every later file carries it.
constexpr pravix::TextConstant<"2"> SecondMarker{};
constexpr pravix::TextConstant<"1"> UndigestedRevision{};
// The last entry of a file: the digest of the file's text before it.
constexpr pravix::TextConstant<"saveDigest"> DigestKey{};
constexpr pravix::TextConstant<"deviceName"> DeviceNameKey{};
constexpr pravix::TextConstant<"True"> TrueText{};
constexpr pravix::TextConstant<"False"> FalseText{};
constexpr pravix::TextConstant<"RGBA"> ColorPrefix{};

pravix::CultureInfo* Invariant()
{
    return pravix::CultureInfo::InvariantCulture();
}

void RequireText(String* value, const char* name)
{
    if (value == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str(name)));
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Units a save file cannot carry as they are: the two separators, the escape itself and the halves of
// surrogate pairs that have lost their other half.
bool NeedsEscape(std::u16string_view text, size_t i)
{
    const char16_t unit = text[i];
    if (unit == u'!' || unit == u'#' || unit == kEscape)
        return true;
    if (IsHighSurrogate(unit))
        return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]);
    if (IsLowSurrogate(unit))
        return i == 0 || !IsHighSurrogate(text[i - 1]);
    return false;
}

String* Escape(String* text)
{
    const std::u16string_view units = text->View();
    std::u16string out;
    bool escaped = false;
    for (size_t i = 0; i < units.size(); i++)
    {
        if (!NeedsEscape(units, i))
        {
            out += units[i];
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += kEscape;
        for (int shift = 12; shift >= 0; shift -= 4)
            out += static_cast<char16_t>(kHex[(units[i] >> shift) & 0xF]);
        escaped = true;
    }
    return escaped ? String::FromUTF16(out) : text;
}

int HexDigit(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// The reverse of Escape; an escape without four digits after it stays as it is.
String* Unescape(String* text)
{
    const std::u16string_view units = text->View();
    if (units.find(kEscape) == std::u16string_view::npos)
        return text;
    std::u16string out;
    for (size_t i = 0; i < units.size(); i++)
    {
        int value = 0;
        bool digits = units[i] == kEscape && i + 4 < units.size();
        for (size_t k = 1; digits && k <= 4; k++)
        {
            const int digit = HexDigit(units[i + k]);
            digits = digit >= 0;
            value = value * 16 + digit;
        }
        if (digits)
        {
            out += static_cast<char16_t>(value);
            i += 4;
        }
        else
            out += units[i];
    }
    return String::FromUTF16(out);
}

// FNV-1a over the text's UTF-16 units, low byte first, in sixteen lowercase hexadecimal digits. It finds
// damage (a file cut short, a changed byte); the file is no secret and the digest no seal.
String* TextDigest(std::u16string_view text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : text)
        for (const int shift : {0, 8})
        {
            hash ^= static_cast<uint64_t>((unit >> shift) & 0xFF);
            hash *= 1099511628211ull;
        }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; i--, hash >>= 4)
        out[static_cast<size_t>(i)] = kHex[hash & 0xF];
    return String::FromUTF8(out.c_str());
}

// Where a file's last entry begins: after the '#' before it, the file's one closing '#' aside.
size_t LastEntryStart(std::u16string_view text)
{
    size_t end = text.size();
    if (end > 0 && text[end - 1] == u'#')
        end--;
    const size_t separator = end == 0 ? std::u16string_view::npos : text.rfind(u'#', end - 1);
    return separator == std::u16string_view::npos ? 0 : separator + 1;
}

// The notice's texts in the player's language, from the store's own table; the English text where the
// game's tables are not read yet or lack it.
String* NoticeText(String* key, String* english)
{
    String* text = LanguageManager::FindText(key, Literal<"Saves">());
    return text != nullptr ? text : english;
}

String* DateText(pravix::DateTime date)
{
    return date.ToString(GameDataStore::DateFormat());
}
} // namespace

GameDataStore::GameDataStore()
    : storeKey(Literal<"TessalyKeepsEverySaveInTune">()),
      entries(pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<String>>>()),
      saveFiles(pravix::NewObject<StringList>())
{
}

GameDataStore* GameDataStore::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Literal<"GameDataStore">());
        s_Instance = holder->AddComponent<GameDataStore>();
        s_Instance->Initialize();
    }
    return s_Instance;
}

void GameDataStore::Awake()
{
    if (TessalyEngine::Object::IsAlive(s_Instance) && s_Instance.Get() != this)
        TessalyEngine::Object::Destroy(GetGameObject());
    else
        TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}

void GameDataStore::OnApplicationQuit()
{
    if (s_Instance.Get() != this || m_LoadFailed || String::IsNullOrEmpty(currentPath))
        return;
    // A battle under way goes into the store first, for the next launch to resume it.
    if (s_QuitRecorder != nullptr)
        s_QuitRecorder();
    if (isSaved)
        return;
    Save(false);
}

void GameDataStore::Initialize()
{
    if (s_Instance.Get() != this)
    {
        if (TessalyEngine::Object::IsAlive(s_Instance))
            TessalyEngine::Object::Destroy(s_Instance);
        s_Instance = this;
    }
    dataFolder = TessalyEngine::Application::GetPersistentDataPath();
    saveFiles = pravix::NewObject<StringList>();
    // Without a known folder there is nothing to list; a new game's path is then relative.
    if (String::IsNullOrEmpty(dataFolder))
    {
        dataFolder = String::Empty();
        return;
    }
    if (!pravix::Directory::Exists(dataFolder))
        pravix::Directory::CreateDirectory(dataFolder);
    for (String* file : *pravix::Directory::GetFiles(dataFolder))
    {
        if (file->EndsWith(SaveFileSuffix()))
            saveFiles->Add(file);
    }
}

bool GameDataStore::LoadByIndex(int32_t index)
{
    return Load((*saveFiles)[index]);
}

bool GameDataStore::Load(String* path)
{
    currentPath = path;
    if (pravix::Directory::Exists(path))
        return FailLoad(path, Literal<"it is a folder">(), Literal<"saveReasonFolder">());
    if (!pravix::File::Exists(path))
        return FailLoad(path, Literal<"there is no such file">(), Literal<"saveReasonMissing">());
    entries = pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<String>>>();
    pravix::Array<uint8_t>* bytes = nullptr;
    try
    {
        bytes = pravix::File::ReadAllBytesUpTo(path, kLargestSaveBytes);
    }
    catch (pravix::IOException*)
    {
        return FailLoad(path, Literal<"it cannot be read">(), Literal<"saveReasonUnreadable">());
    }
    if (bytes == nullptr)
        return FailLoad(path, Literal<"it is larger than any save file the game writes">(),
                        Literal<"saveReasonTooLarge">());
    String* text = pravix::UTF8Encoding::DecodeWithByteOrderMark(bytes->Data(), bytes->Length());
    String* digestKey = Scramble(DigestKey(), true);
    const size_t lastStart = LastEntryStart(text->View());
    String* digest = nullptr;
    for (String* piece : *text->Split(u'#'))
    {
        auto* parts = piece->Split(u'!');
        if (parts->Length() < 2)
            continue;
        String* key = Unescape(parts->Data()[0]);
        if (entries->ContainsKey(key))
            return FailLoad(path, Literal<"it holds a key twice">(), Literal<"saveReasonKeyTwice">());
        entries->Add(key, Unescape(parts->Data()[1]));
    }
    // The digest is the last entry; anywhere else it is damage, as in two files run together.
    pravix::Ref<String> stored;
    if (entries->TryGetValue(digestKey, stored))
    {
        entries->Remove(digestKey);
        String* last = String::FromUTF16(text->View().substr(lastStart));
        if (!last->StartsWith(String::Concat(Escape(digestKey), Literal<"!">())))
            return FailLoad(path, Literal<"its digest is not its last entry">(), Literal<"saveReasonDigestPlace">());
        if (!text->EndsWith(Literal<"#">()))
            return FailLoad(path, Literal<"its digest does not match its contents: it was cut short">(),
                            Literal<"saveReasonCutShort">());
        digest = Scramble(stored, false);
    }
    // The markers and the digest are checked before anything is written back: a bad backup changes nothing.
    if (!GetString(FirstMarkerKey())->Equals(FirstMarker()))
        return FailLoad(path, Literal<"it has no save marker">(), Literal<"saveReasonNoMarker">());
    if (digest == nullptr && !GetString(SecondMarkerKey())->Equals(UndigestedRevision()))
        return FailLoad(path, Literal<"it has no digest: it was cut short">(), Literal<"saveReasonCutShort">());
    if (digest != nullptr && !digest->Equals(TextDigest(text->View().substr(0, lastStart))))
        return FailLoad(path, Literal<"its digest does not match its contents">(), Literal<"saveReasonChanged">());
    m_LoadFailed = false;
    if (path->EndsWith(BackupSuffix()))
    {
        currentPath = path->Substring(0, path->Length() - BackupSuffix()->Length());
        Save(false);
    }
    SetString(ClockStartKey(), DateText(pravix::DateTime::Now()));
    SettleGameMode();
    isSaved = true;
    return true;
}

bool GameDataStore::FailLoad(String* path, String* reason, String* reasonKey)
{
    TessalyEngine::Debug::WriteError(
        JoinTexts({Literal<"GameDataStore: could not load the save file ">(), path, Literal<": ">(), reason}));
    auto* options = TextArray({NoticeText(Literal<"saveNoticeOption">(), Literal<"OK">())});
    PopupDialog::Show(GetGameObject(), NoticeText(Literal<"saveNoticeTitle">(), Literal<"Save file">()),
                      JoinTexts({NoticeText(Literal<"saveNoticeText">(), Literal<"This save file cannot be read:">()),
                                 Literal<" ">(), path, Literal<"\n">(), NoticeText(reasonKey, reason)}),
                      options, String::Empty());
    entries = pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<String>>>();
    m_LoadFailed = true;
    return false;
}

void GameDataStore::SettleGameMode()
{
    GameMode mode = GameMode::Standard;
    const bool named = HasKey(GameModeSettings::ModeKey()) &&
                       pravix::Enum::TryParse(GetString(GameModeSettings::ModeKey()), mode) &&
                       static_cast<int32_t>(mode) >= 0 && static_cast<int32_t>(mode) <= 2;
    if (!named)
    {
        // A file that never had a mode applied reads as the multipliers' default, 1.
        const float health =
            HasKey(GameModeSettings::OpposingHealthKey()) ? GetFloat(GameModeSettings::OpposingHealthKey()) : 1.0f;
        mode = health == 0.6f ? GameMode::Relaxed : health == 1.0f ? GameMode::Standard : GameMode::Demanding;
        SetString(GameModeSettings::ModeKey(), GameModeSettings::NameOf(static_cast<int32_t>(mode)));
    }
    GameModeSettings::ApplyMode(static_cast<int32_t>(mode));
}

bool GameDataStore::Save(bool writeBackup)
{
    if (String::IsNullOrEmpty(currentPath))
    {
        TessalyEngine::Debug::WriteError(Literal<"GameDataStore: there is no save file to write">());
        return false;
    }
    if (m_LoadFailed)
    {
        TessalyEngine::Debug::WriteError(JoinTexts({Literal<"GameDataStore: not saving over ">(), currentPath,
                                                    Literal<", which failed to load; start a new game or load a good "
                                                            "file first">()}));
        return false;
    }
    const pravix::DateTime now = pravix::DateTime::Now();
    auto minutesSince = [&](String* key)
    {
        pravix::DateTime then{};
        if (!pravix::DateTime::TryParseExact(GetString(key), DateFormat(), then))
            ThrowDamaged(key, Literal<"a date">());
        return static_cast<int32_t>((now.ticks - then.ticks) / pravix::DateTime::kTicksPerMinute);
    };
    const int32_t playTime = HasKey(ClockStartKey()) ? GetIntOr(PlayTimeKey(), 0) + minutesSince(ClockStartKey())
                                                     : minutesSince(CreationDateKey());
    SetInt(PlayTimeKey(), playTime);
    SetString(ClockStartKey(), DateText(now));
    TessalyEngine::Debug::WriteInfo(JoinTexts(
        {Literal<"GameDataStore: saving after ">(), pravix::Int32::ToString(playTime), Literal<" minutes of play">()}));
    SetString(LastSaveKey(), DateText(now));
    SetString(FirstMarkerKey(), FirstMarker());
    SetString(SecondMarkerKey(), SecondMarker());
    String* device = TessalyEngine::SystemInfo::GetDeviceName();
    SetString(DeviceNameKey(), device == nullptr ? String::Empty() : device);

    // A folder standing at the file's place is left as it is, and the game goes to a file of its own beside
    // it, which keeps the folder's place in the list and is found again at the next start.
    if (pravix::Directory::Exists(currentPath))
    {
        String* folder = currentPath;
        currentPath = FreeSavePath(now.ticks);
        TessalyEngine::Debug::WriteWarning(
            JoinTexts({Literal<"GameDataStore: could not write ">(), folder, Literal<": it is a folder; saving to ">(),
                       currentPath, Literal<" instead">()}));
        const int32_t listed = saveFiles->IndexOf(folder);
        if (listed >= 0)
            (*saveFiles)[listed] = currentPath;
    }
    String* text = BuildFileText();
    if (!WriteWhole(currentPath, text))
        return false;
    if (writeBackup && !WriteWhole(String::Concat(currentPath, BackupSuffix()), text))
        return false;
    if (!saveFiles->Contains(currentPath))
        saveFiles->Add(currentPath);
    isSaved = true;
    return true;
}

String* GameDataStore::BuildFileText()
{
    // In the order of the scrambled keys' units, not the table's, so that the same table always writes
    // the same bytes. The table holds every text while they are written.
    std::vector<std::pair<String*, String*>> sorted;
    sorted.reserve(static_cast<size_t>(entries->Count()));
    entries->ForEach([&](const pravix::Ref<String>& key, const pravix::Ref<String>& value)
                     { sorted.emplace_back(key.Get(), value.Get()); });
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first->View() < b.first->View(); });
    auto* out = pravix::NewObject<pravix::StringBuilder>();
    for (const auto& [key, value] : sorted)
        out->Append(Escape(key))->Append(u'!')->Append(Escape(value))->Append(u'#');
    String* body = out->ToString();
    out->Append(Escape(Scramble(DigestKey(), true)))
        ->Append(u'!')
        ->Append(Escape(Scramble(TextDigest(body->View()), true)))
        ->Append(u'#');
    return out->ToString();
}

bool GameDataStore::WriteWhole(String* path, String* text)
{
    String* temporary = String::Concat(path, Literal<".tmp">());
    try
    {
        pravix::File::WriteAllText(temporary, text);
        pravix::File::Move(temporary, path, true);
        return true;
    }
    catch (pravix::Exception* error)
    {
        TessalyEngine::Debug::WriteError(
            JoinTexts({Literal<"GameDataStore: could not write ">(), path, Literal<": ">(), error->GetMessage()}));
        try
        {
            pravix::File::Delete(temporary);
        }
        catch (pravix::Exception*)
        {
        }
        return false;
    }
}

void GameDataStore::NewGame()
{
    const pravix::DateTime now = pravix::DateTime::Now();
    currentPath = FreeSavePath(now.ticks);
    entries = pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<String>>>();
    m_LoadFailed = false;
    SetString(CreationDateKey(), DateText(now));
    SetInt(StageIndexKey(), newGameStartIndex);
    SetInt(MoneyKey(), newGameStartIndex * 12000);
    SetInt(CounterKey(), newGameStartIndex * 650);
    if (newGameStartIndex > 3)
        SetString(String::Concat(StageNamePrefix(), pravix::Int32::ToString(newGameStartIndex + 1)), newGameStartName);
    String* entry = String::Concat(pravix::Int32::ToString(GetInt(StageIndexKey())), StageEntrySuffix());
    String* mapKeys[] = {StageCounterMapKey(), StageSpendingMapKey(), StageMoneyMapKey()};
    const int32_t values[] = {GetInt(CounterKey()), 0, GetInt(MoneyKey())};
    for (int32_t i = 0; i < 3; i++)
    {
        auto* map = pravix::NewObject<IntMap>();
        map->Add(entry, values[i]);
        SetIntMap(mapKeys[i], map);
    }
    SetBool(StartFirstEntryKey(), true);
    SetBool(NewGameKey(), true);
}

String* GameDataStore::FreeSavePath(int64_t ticks)
{
    for (;; ticks++)
    {
        const std::string digits = std::to_string(ticks);
        String* path = JoinTexts({dataFolder, Literal<"/save_">(), String::FromUTF8(digits.c_str()), SaveFileSuffix()});
        const bool folder = pravix::Directory::Exists(path);
        if (!folder && !pravix::File::Exists(path))
            return path;
        TessalyEngine::Debug::WriteWarning(
            JoinTexts({Literal<"GameDataStore: ">(), path,
                       folder ? Literal<" is a folder">() : Literal<" holds another game's save">(),
                       Literal<"; the game's file goes beside it">()}));
    }
}

void GameDataStore::DeleteCurrentFile()
{
    if (String::IsNullOrEmpty(currentPath))
    {
        TessalyEngine::Debug::WriteError(JoinTexts(
            {Literal<"GameDataStore: no save file to remove: ">(), currentPath ? currentPath.Get() : String::Empty()}));
        return;
    }
    pravix::File::Move(currentPath, String::Concat(currentPath, RemovalSuffix()));
    const int32_t index = saveFiles->IndexOf(currentPath);
    if (index >= 0)
        saveFiles->RemoveAt(index);
}

String* GameDataStore::Scramble(String* text, bool encode) const
{
    const int32_t keyLength = storeKey ? storeKey->Length() : 0;
    if (keyLength == 0)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("storeKey is empty")));
    String* result = String::FromUTF16(text->View());
    char16_t* units = result->Chars();
    const char16_t* key = storeKey->Chars();
    for (int32_t i = 0, j = 0; i < result->Length(); i++, j++)
    {
        if (j >= keyLength)
            j = 0;
        units[i] = static_cast<char16_t>(encode ? units[i] + key[j] : units[i] - key[j]);
    }
    return result;
}

String* GameDataStore::GetRaw(String* scrambledKey)
{
    pravix::Ref<String> value;
    return entries->TryGetValue(scrambledKey, value) ? value.Get() : String::Empty();
}

void GameDataStore::PutRaw(String* scrambledKey, String* scrambledValue)
{
    entries->Set(scrambledKey, scrambledValue);
}

void GameDataStore::ThrowDamaged(String* key, String* what)
{
    pravix::Throw(pravix::NewObject<pravix::FormatException>(
        JoinTexts({Literal<"GameDataStore: the value of ">(), key, Literal<" is not ">(), what})));
}

String* GameDataStore::GetString(String* key)
{
    RequireText(key, "key");
    return Scramble(GetRaw(Scramble(key, true)), false);
}

String* GameDataStore::GetStringOr(String* key, String* defaultValue)
{
    if (!HasKey(key))
        SetString(key, defaultValue);
    return GetString(key);
}

void GameDataStore::SetString(String* key, String* value)
{
    RequireText(key, "key");
    RequireText(value, "value");
    isSaved = false;
    PutRaw(Scramble(key, true), Scramble(value, true));
}

bool GameDataStore::HasKey(String* key)
{
    RequireText(key, "key");
    return entries->ContainsKey(Scramble(key, true));
}

int32_t GameDataStore::GetInt(String* key)
{
    RequireText(key, "key");
    String* scrambledKey = Scramble(key, true);
    if (!entries->ContainsKey(scrambledKey))
        return 0;
    String* text = Scramble(GetRaw(scrambledKey), false);
    int32_t value = 0;
    if (!pravix::Int32::TryParse(text, value))
        TessalyEngine::Debug::WriteError(
            JoinTexts({Literal<"GameDataStore: the value of ">(), scrambledKey, Literal<" is no number: ">(), text}));
    return value;
}

int32_t GameDataStore::GetIntOr(String* key, int32_t defaultValue)
{
    if (!HasKey(key))
        SetInt(key, defaultValue);
    return GetInt(key);
}

void GameDataStore::SetInt(String* key, int32_t value)
{
    SetString(key, pravix::Int32::ToString(value));
}

float GameDataStore::GetFloat(String* key)
{
    double value = 0;
    if (!pravix::Double::TryParse(GetString(key), Invariant(), value))
        ThrowDamaged(key, Literal<"a number">());
    return static_cast<float>(value);
}

float GameDataStore::GetFloatOr(String* key, float defaultValue)
{
    if (!HasKey(key))
        SetFloat(key, defaultValue);
    return GetFloat(key);
}

void GameDataStore::SetFloat(String* key, float value)
{
    SetString(key, pravix::Single::ToString(value, Invariant()));
}

bool GameDataStore::GetBool(String* key)
{
    return GetString(key)->Equals(TrueText());
}

bool GameDataStore::GetBoolOr(String* key, bool defaultValue)
{
    if (!HasKey(key))
        SetBool(key, defaultValue);
    return GetBool(key);
}

void GameDataStore::SetBool(String* key, bool value)
{
    SetString(key, value ? TrueText() : FalseText());
}

TessalyEngine::Color GameDataStore::GetColor(String* key)
{
    String* text = GetString(key);
    const int32_t prefixLength = ColorPrefix()->Length();
    if (text->Length() < prefixLength)
        ThrowDamaged(key, Literal<"a colour">());
    if (!text->StartsWith(ColorPrefix()))
        return TessalyEngine::Color(1, 1, 1, 1);
    if (text->Length() < prefixLength + 2)
        ThrowDamaged(key, Literal<"a colour">());
    auto* parts = text->Substring(prefixLength + 1, text->Length() - prefixLength - 2)->Split(u',');
    float components[4] = {};
    for (int32_t i = 0; i < 4; i++)
    {
        double value = 0;
        if (i >= parts->Length() || !pravix::Double::TryParse(parts->Data()[i], Invariant(), value))
            ThrowDamaged(key, Literal<"a colour">());
        components[i] = static_cast<float>(value);
    }
    return TessalyEngine::Color(components[0], components[1], components[2], components[3]);
}

TessalyEngine::Color GameDataStore::GetColorOr(String* key, TessalyEngine::Color defaultValue)
{
    if (!HasKey(key))
        SetColor(key, defaultValue);
    return GetColor(key);
}

void GameDataStore::SetColor(String* key, TessalyEngine::Color value)
{
    SetString(key, value.ToString());
}

GameDataStore::IntMap* GameDataStore::GetIntMap(String* key)
{
    auto* map = pravix::NewObject<IntMap>();
    for (String* piece : *GetString(key)->Split(u'|'))
    {
        auto* parts = piece->Split(u'=');
        if (parts->Data()[0]->Length() == 0)
            continue;
        int32_t value = 0;
        if (parts->Length() < 2 || !pravix::Int32::TryParse(parts->Data()[1], value) ||
            map->ContainsKey(parts->Data()[0]))
            ThrowDamaged(key, Literal<"a map of numbers">());
        map->Add(parts->Data()[0], value);
    }
    return map;
}

void GameDataStore::SetIntMap(String* key, IntMap* map)
{
    // By name, so that the same map always gives the same text; the map holds the names meanwhile.
    std::vector<std::pair<String*, int32_t>> pieces;
    map->ForEach([&](const pravix::Ref<String>& name, int32_t value) { pieces.emplace_back(name.Get(), value); });
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.first->View() < b.first->View(); });
    auto* out = pravix::NewObject<pravix::StringBuilder>();
    for (const auto& [name, value] : pieces)
        out->Append(name)->Append(u'=')->Append(pravix::Int32::ToString(value))->Append(u'|');
    String* text = out->ToString();
    int32_t length = text->Length();
    while (length > 0 && text->Chars()[length - 1] == u'|')
        length--;
    SetString(key, text->Substring(0, length));
}

GameDataStore::StringList* GameDataStore::GetStringList(String* key)
{
    auto* list = pravix::NewObject<StringList>();
    for (String* item : *GetString(key)->Split(u'|'))
        list->Add(item);
    return list;
}

void GameDataStore::SetStringList(String* key, StringList* list)
{
    auto* out = pravix::NewObject<pravix::StringBuilder>();
    for (int32_t i = 0; i < list->Count(); i++)
        out->Append((*list)[i].Get())->Append(u'|');
    String* text = out->ToString();
    int32_t length = text->Length();
    while (length > 0 && text->Chars()[length - 1] == u'|')
        length--;
    SetString(key, text->Substring(0, length));
}

void GameDataStore::DeleteKey(String* key)
{
    RequireText(key, "key");
    isSaved = false;
    entries->Remove(Scramble(key, true));
}
} // namespace Game
