#include "managed/game/battle/PlayerNameEntryScreen.h"

#include <string>
#include <string_view>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(PlayerNameEntryScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace
{
struct UnitRange
{
    char16_t first;
    char16_t last;
};

// The units a name loses: controls, format characters, combining marks, numbers that are no digits,
// surrogates, private use and non-characters.
constexpr UnitRange kDroppedFromNames[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x00B2, 0x00B3}, {0x00B9, 0x00B9}, {0x00BC, 0x00BE},
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0600, 0x0605}, {0x0610, 0x061A}, {0x061C, 0x061C}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DD}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x093C},
    {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F},
    {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089}, {0x2150, 0x215F}, {0x2189, 0x2189}, {0x20D0, 0x20FF},
    {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xD800, 0xF8FF},
    {0xFDD0, 0xFDEF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xFFFE, 0xFFFF},
};

String* NameText(const char* key)
{
    return LanguageSettings::Instance()->GetTextOr(pravix::Str(key), TextTableNames::General(), String::Empty());
}
} // namespace

bool PlayerNameEntryScreen::IsKeptInName(char16_t unit)
{
    for (const UnitRange& range : kDroppedFromNames)
    {
        if (unit >= range.first && unit <= range.last)
            return false;
    }
    return true;
}

String* PlayerNameEntryScreen::FilterName(String* text)
{
    if (text == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>());
    std::u16string kept;
    for (int32_t i = 0; i < text->Length(); i++)
    {
        const char16_t unit = text->Chars()[i];
        if (IsKeptInName(unit))
            kept.push_back(unit);
    }
    if (static_cast<int32_t>(kept.size()) == text->Length())
        return text;
    return String::FromUTF16(std::u16string_view(kept));
}

void PlayerNameEntryScreen::Start()
{
    Begin();
}

void PlayerNameEntryScreen::Begin()
{
    PointerPicker::PushFocus(this);
    if (!GameDataStore::Instance()->GetBool(PendingKey()))
    {
        GetGameObject()->SetActive(false);
        return;
    }
    // The field offers the default as the name to keep or type over: a player who only goes on keeps it.
    String* name = NameText("defaultPlayerName");
    PlayerProfile::SetOwnName(name);
    nameInput->SetValue(name);
}

void PlayerNameEntryScreen::Update()
{
    if (nameInput->label.Get() != nullptr)
        nameInput->label->SetWidth(kLabelWidth);
    nameInput->SetValue(FilterName(nameInput->GetValue()));
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    if (TessalyEngine::Input::GetKeyDown(13))
    {
        Submit();
        return;
    }
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* action = device != nullptr ? device->ControlByType(15) : nullptr;
    if (action != nullptr && action->WasPressedThisTick())
        Submit();
}

void PlayerNameEntryScreen::Submit()
{
    nameInput->SetValue(FilterName(nameInput->GetValue()));
    if (submitted)
        return;
    submitted = true;
    String* name = nameInput->GetValue();
    if (name->Length() > 0)
    {
        PlayerProfile::SetOwnName(name);
        if (PanelRegistry* registry = PanelRegistry::Instance())
        {
            registry->Show(NextPanel());
            registry->HideObject(GetGameObject());
        }
        return;
    }
    auto* options = TextArray({NameText("ok")});
    PopupDialog::Show(GetGameObject(), NameText("nameEmptyTitle"), NameText("nameEmptyText"), options,
                      pravix::Literal<"ClearSubmitted">());
}

void PlayerNameEntryScreen::ReleaseFocus()
{
    PointerPicker::RemoveFocus(this);
}
} // namespace Game
