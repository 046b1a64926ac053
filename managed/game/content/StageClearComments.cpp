#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentTexts.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/StageClearScreen.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/RandomTextTable.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TextList = pravix::List<pravix::Ref<String>>;

namespace stagecleardetail
{
constexpr int32_t kCommentScanStep = 100;
constexpr float kCommentLineSeconds = 1.0f;
constexpr float kCommentFadeSeconds = 0.5f;

String* Concat(String* a, String* b, String* c)
{
    return String::Concat(String::Concat(a, b), c);
}

String* DecimalText(int32_t value)
{
    return pravix::Int32::ToString(value);
}

// Raised flags are used once: reading one clears it.
bool TakeFlag(int32_t flag, int32_t stage, int32_t entry)
{
    GameDataStore* store = GameDataStore::Instance();
    String* key = StageClearScreen::FlagKey(flag, stage, entry);
    if (!store->GetBoolOr(key, false))
        return false;
    store->SetBool(key, false);
    return true;
}

bool FlagRaised(int32_t flag, int32_t stage, int32_t entry)
{
    return GameDataStore::Instance()->GetBoolOr(StageClearScreen::FlagKey(flag, stage, entry), false);
}

// The tags live in the first data sheet; texts in the player's language. Whatever way the routine
// ends or waits, the player's language is the current one then, so no other label reads a tag.
class CommentLanguage
{
public:
    explicit CommentLanguage(LanguageId players) : m_Players(players) {}
    ~CommentLanguage() { Players(); }
    CommentLanguage(const CommentLanguage&) = delete;
    CommentLanguage& operator=(const CommentLanguage&) = delete;

    String* Tag(String* key)
    {
        LanguageManager::SetLanguageByName(ContentTexts::DataSheet1());
        return LanguageManager::Get(key, StageClearScreen::CommentTable());
    }
    String* Text(String* key)
    {
        Players();
        return LanguageManager::Get(key, StageClearScreen::CommentTable());
    }
    void Players()
    {
        if (LanguageManager::GetLanguage() != m_Players)
            LanguageManager::SetLanguage(m_Players);
    }

private:
    LanguageId m_Players;
};
} // namespace stagecleardetail
using namespace stagecleardetail;

String* StageClearScreen::TopicTag(int32_t tag)
{
    return String::Concat(pravix::Literal<"topic">(), DecimalText(tag));
}

String* StageClearScreen::FlagKey(int32_t flag, int32_t stage, int32_t entry)
{
    String* prefix = Concat(pravix::Literal<"commentFlag">(), DecimalText(flag), pravix::Literal<"_">());
    return Concat(String::Concat(prefix, DecimalText(stage)), pravix::Literal<"-">(), DecimalText(entry));
}

TextList* StageClearScreen::CollectTopics()
{
    auto* topics = pravix::NewObject<TextList>();
    const int32_t stage = StageProgress::GetCurrentIndex();
    const int32_t entry = PlayerProfile::GetEntryCountStatic() - 1;
    FlowController* flow = FlowController::Current();
    const float score = static_cast<float>(PlayerProfile::GetResultScore());
    const float maximum = static_cast<float>(PlayerProfile::GetResultScoreMax());
    const bool flagged = PlayerProfile::GetResultFlag1();
    if (score < maximum * flow->lowRatio)
        topics->Add(TopicTag(flagged ? 1 : 2));
    else if (score < maximum * flow->highRatio)
        topics->Add(TopicTag(flagged ? 3 : 4));
    else
        topics->Add(TopicTag(5));

    if (entry == 0)
        topics->Add(TopicTag(6));
    if ((stage > 1 || entry >= 2) && TessalyEngine::Random::Range(0.0f, 1.0f) > 0.5f)
        topics->Add(TopicTag(TakeFlag(1, stage, entry) ? 7 : 8));
    if (TakeFlag(2, stage, entry))
        topics->Add(TopicTag(9));
    else if (stage > 1)
        topics->Add(TopicTag(10));
    if (FlagRaised(3, stage, entry) && TessalyEngine::Random::Range(0.0f, 1.0f) > 0.5f)
    {
        TakeFlag(3, stage, entry);
        topics->Add(TopicTag(11));
    }
    if (!TakeFlag(4, stage, entry))
        topics->Add(TopicTag(12));
    if (TakeFlag(5, stage, entry))
        topics->Add(TopicTag(13));
    return topics;
}

String* StageClearScreen::FillNames(String* text)
{
    String* stranger = RandomTextTable::Pick()->Replace(NameSeparator(), String::Empty());
    text = text->Replace(StrangerPlaceholder(), Concat(NameOpening(), stranger, NameClosing()));
    text = String::Concat(NameClosing(), text);
    String* leader = PlayerProfile::GetName1()->Replace(NameSeparator(), String::Empty());
    text = text->Replace(LeaderPlaceholder(), Concat(NameOpening(), leader, NameClosing()));
    text = String::Concat(NameClosing(), text);
    return TextTemplate::ExpandNames(text);
}

pravix::Routine StageClearScreen::MakeCommentRoutine()
{
    const int32_t stage = StageProgress::GetCurrentIndex();
    pravix::Ref<String> stageName = StageProgress::GetName(stage);
    pravix::Ref<TextList> topics = CollectTopics();
    pravix::Ref<TextList> candidates = pravix::NewObject<TextList>();
    CommentLanguage language(LanguageManager::GetLanguage());
    pravix::Ref<String> stageSuffix = String::Concat(StageKeySeparator(), DecimalText(stage));
    pravix::Ref<String> namedSuffix = Concat(stageSuffix, StageKeySeparator(), stageName);

    for (int32_t n = 0; n < kScanCount; n++)
    {
        if (n % kCommentScanStep == 0)
        {
            language.Players();
            co_yield nullptr;
        }
        String* key = String::Concat(CommentKeyPrefix(), DecimalText(n));
        if (topics->Contains(language.Tag(key)))
            candidates->Add(language.Text(key));
        if (n < kFirstStageLine)
            continue;
        for (String* suffix : {stageSuffix.Get(), namedSuffix.Get()})
        {
            String* stageKey = String::Concat(key, suffix);
            if (!language.Tag(stageKey)->Contains(LanguageManager::MissingTextTag()))
                candidates->Add(language.Text(stageKey));
        }
    }
    language.Players();

    pravix::Ref<pravix::List<int32_t>> free = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t b = 0; b < commentBubbles->Count(); b++)
        free->Add(b);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCommentLineSeconds);

    // Fewer candidates than bubbles show as many lines as there are candidates.
    for (int32_t shown = 0; shown < kLineCount && free->Count() > 0 && candidates->Count() > 0; shown++)
    {
        if (shown > 0)
            co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCommentLineSeconds);
        const int32_t r = TessalyEngine::Random::Range(0, free->Count());
        UILabel* bubble = (*commentBubbles)[(*free)[r]];
        free->RemoveAt(r);
        GameObject* holder = bubble->GetTransform()->GetParent()->GetGameObject();
        holder->SetActive(true);
        const int32_t c = TessalyEngine::Random::Range(0, candidates->Count());
        bubble->SetText(FillNames(String::Concat(LinePrefix(), (*candidates)[c])));
        candidates->RemoveAt(c);

        KiteTweenAlpha* fade = holder->AddComponent<KiteTweenAlpha>();
        fade->delay = 0.0f;
        fade->duration = kCommentFadeSeconds;
        fade->from = 0.0f;
        fade->to = 1.0f;
        TessalyEngine::Object::Destroy(fade, 1.0f);
    }
}
} // namespace Game
