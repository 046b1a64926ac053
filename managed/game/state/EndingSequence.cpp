#include "managed/game/state/EndingSequence.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(EndingSequence, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace endingsequencedetail
{
using pravix::String;

String* Word(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, EndingSequence::TextTable(), key);
}
} // namespace endingsequencedetail
using namespace endingsequencedetail;

int32_t EndingSequence::PointsFor(int32_t value, float bonus)
{
    const float v = static_cast<float>(value);
    return TessalyEngine::Mathf::RoundToInteger(v + v * bonus);
}

int32_t EndingSequence::GetStagePoints()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    const int32_t value = (*profile->stagePenalties)[PlayerProfile::GetCurrentSlot()];
    return PointsFor(value, static_cast<float>(profile->GetBonusStats()->counterPercent) / 100.0f);
}

// The battle state prepares itself in its own start, so the panel only hides here.
void EndingSequence::Start()
{
    m_SetUp = true;
    GetGameObject()->SetActive(false);
}

void EndingSequence::OnEnable()
{
    if (!m_SetUp)
        return;
    fadeValue = 0.0f;
    if (revealObject != nullptr)
        revealObject->SetActive(false);
    Invoke(pravix::Literal<"Reveal">(), kRevealDelay);
    GameAudio* audio = GameAudio::Instance();
    musicSource = TessalyEngine::Object::IsAlive(audio->musicObject)
                      ? audio->musicObject->GetComponent<TessalyEngine::AudioSource>()
                      : nullptr;
    audio->StopMusic(kMusicFade);
}

void EndingSequence::Update()
{
    if (!m_SetUp)
        return;
    if (fadeWidget != nullptr)
        fadeWidget->SetColor(
            TessalyEngine::Color(0.0f, 0.0f, 0.0f, TessalyEngine::Mathf::ClampRange(fadeValue, 0.0f, 1.0f)));
    if (TessalyEngine::Object::IsAlive(musicSource))
        musicSource->SetPitch(musicSource->GetPitch() * (1.0f - fadeValue / 100.0f));
    fadeValue += TessalyEngine::Time::GetDeltaTime() * 0.25f;
}

void EndingSequence::Reveal()
{
    if (revealObject != nullptr)
        revealObject->SetActive(true);
    endingMusic = GameAudio::Instance()->PlayMusic(EndingClip(), kEndingMusicDelay);
    if (TessalyEngine::Object::IsAlive(endingMusic))
        endingMusic->SetLoop(false);
    PlayerProfile* profile = PlayerProfile::Instance();
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    if (pointsLabel != nullptr)
        pointsLabel->SetText(
            JoinTexts({PointsLead(), pravix::Int32::ToString(GetStagePoints()), Separator(), Word(PointsWordKey())}));
    if (slotLabel != nullptr)
    {
        slotLabel->SetText(slot > 0 ? JoinTexts({Word(StageWordKey()), Separator(), pravix::Int32::ToString(slot),
                                                 SecondLiteral(), Word(EntryWordKey()), Separator(),
                                                 pravix::Int32::ToString(profile->GetEntryCount() + 1)})
                                    : Word(FirstStageKey()));
    }
    profile->SetCounter(profile->GetCounter() - (*profile->stagePenalties)[slot]);
}

void EndingSequence::Leave()
{
    GameStateHub::RestoreStageNames();
    SceneLoader::LoadScene(NextScene());
}
} // namespace Game
