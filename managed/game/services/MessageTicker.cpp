#include "managed/game/services/MessageTicker.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(MessageTicker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace messagetickerdetail
{
// Whatever way the reading ends, the player's language is the current one again.
class SavedLanguage
{
public:
    SavedLanguage() = default;
    ~SavedLanguage() { LanguageManager::SetLanguage(LanguageSettings::GetSavedLanguage()); }
    SavedLanguage(const SavedLanguage&) = delete;
    SavedLanguage& operator=(const SavedLanguage&) = delete;
};
} // namespace messagetickerdetail
using namespace messagetickerdetail;

MessageTicker::MessageTicker()
    : linesByGroup(pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<MessageList>>>()),
      queue(pravix::NewObject<MessageList>())
{
}

String* MessageTicker::GroupName(int32_t)
{
    return pravix::Literal<"Tips">();
}

void MessageTicker::Awake()
{
    s_Current = this;
}

void MessageTicker::Start()
{
    homePosition = box->GetTransform()->GetPosition();
    linesByGroup->Set(0, pravix::NewObject<MessageList>());
    for (int32_t group = 0; group < kGroupCount; group++)
        ReadGroup(group);
}

void MessageTicker::ReadGroup(int32_t group)
{
    MessageList* lines = linesByGroup->Get(group);
    for (int32_t n = 1;; n++)
    {
        String* key = JoinTexts({KeyPrefix(), GroupName(group), KeySeparator(), pravix::Int32::ToString(n)});
        String* text = LanguageManager::Get(key, TickerTable());
        if (text->Contains(LanguageManager::MissingTextTag()))
            return;
        SavedLanguage restore;
        LanguageManager::SetLanguageByName(DurationLanguage());
        const double seconds =
            pravix::Double::Parse(LanguageManager::Get(key, TickerTable()), pravix::CultureInfo::InvariantCulture());
        auto* message = pravix::NewObject<TickerMessage>();
        message->text = text;
        message->number = n;
        message->duration = static_cast<float>(seconds);
        message->group = group;
        lines->Add(message);
    }
}

void MessageTicker::Update()
{
    if (queue->Count() > 0 && !busy)
        StartCoroutine(MakeShowRoutine((*queue)[0]));
}

void MessageTicker::Enqueue(int32_t group)
{
    pravix::Ref<MessageList> lines;
    if (!linesByGroup->TryGetValue(group, lines) || lines->Count() == 0)
        return;
    queue->Add((*lines)[TessalyEngine::Random::Range(0, lines->Count())]);
}

void MessageTicker::ShowBox()
{
    busy = true;
    box->SetActive(true);
}

void MessageTicker::HideBox()
{
    busy = false;
    // A slide still running would go on from here the next time the box shows.
    TweenEngine::StopTweens(box);
    box->GetTransform()->SetPosition(homePosition);
    box->SetActive(false);
}

pravix::Routine MessageTicker::MakeShowRoutine(TickerMessage* message)
{
    pravix::Ref<TickerMessage> shown = message;
    label->SetText(shown->text);
    queue->RemoveAt(0);
    ShowBox();
    TweenEngine::StartMoveVariant(box, TessalyEngine::Vector3(0.0f, -kSlide, 0.0f), kSlideSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(shown->duration);
    TweenEngine::StartMoveVariant(box, TessalyEngine::Vector3(0.0f, kSlide, 0.0f), kSlideSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kReturnSeconds);
    HideBox();
}
} // namespace Game
