#include "managed/game/content/NameEntryScreen.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"

GAME_CLASS(NameEntryScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace nameentrydetail
{
using Getter = String* (*)();
using Setter = void (*)(String*);
constexpr Getter kGetters[NameEntryScreen::kNameCount] = {
    &PlayerProfile::GetName1, &PlayerProfile::GetName2, &PlayerProfile::GetOwnName, &PlayerProfile::GetName4,
    &PlayerProfile::GetName5, &PlayerProfile::GetName6, &PlayerProfile::GetName7};
constexpr Setter kSetters[NameEntryScreen::kNameCount] = {
    &PlayerProfile::SetName1, &PlayerProfile::SetName2, &PlayerProfile::SetOwnName, &PlayerProfile::SetName4,
    &PlayerProfile::SetName5, &PlayerProfile::SetName6, &PlayerProfile::SetName7};

// Ordinal: a missing value differs from every name.
bool SameText(String* a, String* b)
{
    return a != nullptr && b != nullptr && a->Equals(b);
}
} // namespace nameentrydetail
using namespace nameentrydetail;

NameEntryScreen::NameEntryScreen()
    : inputs(pravix::NewObject<pravix::List<pravix::Ref<UIInput>>>()),
      markers(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>())
{
}

String* NameEntryScreen::StoredName(int32_t n)
{
    return kGetters[n - 1]();
}

void NameEntryScreen::StoreName(int32_t n, String* name)
{
    kSetters[n - 1](name);
}

String* NameEntryScreen::DefaultName(int32_t n)
{
    return LanguageSettings::Instance()->GetTextOr(
        String::Concat(ProfileKeys::NameTextKeyPrefix(), pravix::Int32::ToString(n)), TextTableNames::General(),
        String::Empty());
}

void NameEntryScreen::Start()
{
    Refresh();
}

void NameEntryScreen::Refresh()
{
    for (int32_t n = 1; n <= kNameCount; n++)
        (*inputs)[n - 1]->SetValue(StoredName(n));
}

void NameEntryScreen::ResetToDefaults()
{
    for (int32_t n = 1; n <= kNameCount; n++)
        (*inputs)[n - 1]->SetValue(DefaultName(n));
}

void NameEntryScreen::Apply()
{
    for (int32_t n = 1; n <= kNameCount; n++)
        StoreName(n, (*inputs)[n - 1]->GetValue());
}

void NameEntryScreen::Update()
{
    bool changed = false;
    for (int32_t n = 1; n <= kNameCount; n++)
    {
        const bool differs = !SameText((*inputs)[n - 1]->GetValue(), StoredName(n));
        (*markers)[n - 1]->SetColor(differs ? changedColour : TessalyEngine::Color(1, 1, 1, 1));
        changed = changed || differs;
    }
    applyObject->SetActive(changed);
}
} // namespace Game
