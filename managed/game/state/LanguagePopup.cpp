#include "managed/game/state/LanguagePopup.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/text/Localization.h"

GAME_CLASS(LanguagePopup, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LanguagePopup::Awake()
{
    popup = GetComponent<UIPopupList>();
    Refresh();
}

void LanguagePopup::Refresh()
{
    Localization::TextArray* languages = Localization::GetLanguageNames();
    if (!TessalyEngine::Object::IsAlive(popup.Get()) || languages == nullptr)
        return;
    popup->Clear();
    for (int32_t i = 0; i < languages->Length(); i++)
        popup->items->Add(languages->Data()[i].Get());
    popup->SetValue(Localization::GetLanguage());
}

void LanguagePopup::Start()
{
    if (s_Handler.Get() == nullptr)
        s_Handler = EventDelegate::Handler::Create([] { OnSelectionChange(); });
    EventDelegate::Add(popup->onChange, s_Handler);
}

void LanguagePopup::OnSelectionChange()
{
    Localization::SetLanguage(UIPopupList::current->GetValue());
}
} // namespace Game
