#include "managed/game/effects/ReactionDirector.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/LanguageSettings.h"
#include "managed/game/world/MessageFeed.h"

GAME_CLASS(ReactionDirector, TessalyEngine::PravixBehaviour)
{
    c.Field("windowTemplate", &Game::ReactionDirector::windowTemplate);
    c.Field("windowView", &Game::ReactionDirector::windowView);
    c.Field("speakerIndex", &Game::ReactionDirector::speakerIndex);
    c.Field("speakerKind", &Game::ReactionDirector::speakerKind);
    c.Field("charDelay", &Game::ReactionDirector::charDelay);
    c.Field("textComplete", &Game::ReactionDirector::textComplete);
    c.Field("choiceMade", &Game::ReactionDirector::choiceMade);
    c.Field("bubble", &Game::ReactionDirector::bubble);
    c.Field("labelMaxWidth", &Game::ReactionDirector::labelMaxWidth);
    c.Field("bubbleHeight", &Game::ReactionDirector::bubbleHeight);
    c.Field("bubbleWidth", &Game::ReactionDirector::bubbleWidth);
    c.Field("advanceRequested", &Game::ReactionDirector::advanceRequested);
    c.Field("scriptRunning", &Game::ReactionDirector::scriptRunning);
    c.Field("queueBusy", &Game::ReactionDirector::queueBusy);
    c.Field("skipHintShown", &Game::ReactionDirector::skipHintShown);
}

namespace Game
{
namespace reactiondirectordetail
{
// Every speaker kind in the enumeration's order.
constexpr SpeakerKind kKinds[] = {
    SpeakerKind::Vanguard,       SpeakerKind::Scout,      SpeakerKind::Sage,          SpeakerKind::Warden,
    SpeakerKind::Tinker,         SpeakerKind::Guest,      SpeakerKind::Stranger,      SpeakerKind::AnyRosterMember,
    SpeakerKind::AnySideOneUnit, SpeakerKind::ListedUnit, SpeakerKind::Narrator,      SpeakerKind::FirstMarker,
    SpeakerKind::SecondMarker,   SpeakerKind::Unplaced,   SpeakerKind::UnplacedOther, SpeakerKind::NamedUnit,
    SpeakerKind::GivenPlace,
};
constexpr const char* kRandomKindNames[] = {"Vanguard", "Scout", "Sage", "Warden", "Tinker"};
} // namespace reactiondirectordetail
using namespace reactiondirectordetail;

ReactionDirector* ReactionDirector::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<ReactionDirector>();
    return s_Instance;
}

void ReactionDirector::SetInstance(ReactionDirector* director)
{
    s_Instance = director;
}

pravix::List<pravix::Ref<ReactionDirector::Script>>* ReactionDirector::ScriptQueue()
{
    if (s_ScriptQueue.Get() == nullptr)
        s_ScriptQueue = pravix::NewObject<pravix::List<pravix::Ref<Script>>>();
    return s_ScriptQueue;
}

void ReactionDirector::RequestSkip()
{
    if (!skipHintShown)
    {
        pravix::String* key = TessalyEngine::Application::GetIsMobilePlatform()    ? MobileHintKey()
                              : TessalyEngine::Application::GetIsConsolePlatform() ? ConsoleHintKey()
                                                                                   : KeysHintKey();
        MessageFeed::Instance()->ShowText(
            LanguageSettings::Instance()->GetTextOr(key, HintTable(), pravix::String::Empty()), false);
        skipHintShown = true;
    }
    textComplete = true;
}

void ReactionDirector::RequestAdvance()
{
    if (scriptRunning)
        advanceRequested = true;
}

void ReactionDirector::OnChoice(int32_t answer)
{
    if (answer == 0 || answer == 1)
    {
        pravix::String* name = answer == 0 ? FirstSlotName() : SecondSlotName();
        StageProgress::SetName(name, StageProgress::GetCurrentIndex() + 1);
        StageProgress::SetName(name, StageProgress::GetCurrentIndex());
    }
    choiceMade = true;
}

void ReactionDirector::PlayBlip(int32_t kind)
{
    pravix::String* blip = UnitBlip();
    if (kind == 8 || kind == 9)
        blip = CrowdBlip();
    else if (kind == 10)
        blip = NarratorBlip();
    else if (kind == 12)
        blip = MarkerBlip();
    GameAudio::Instance()->Play(blip, false, false, false, 0.45f, 1.0f, 0.0f);
}

SpeakerKind ReactionDirector::RandomSpeakerKind()
{
    auto* names = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    for (SpeakerKind kind : kKinds)
    {
        pravix::String* name = pravix::Enum::GetName(kind);
        for (const char* wanted : kRandomKindNames)
            if (name->Equals(pravix::Str(wanted)))
                names->Add(name);
    }
    SpeakerKind drawn = SpeakerKind::Vanguard;
    pravix::Enum::TryParse((*names)[TessalyEngine::Random::Range(0, 5)], drawn);
    return drawn;
}

int32_t ReactionDirector::CheckSpeakerKind(int32_t value)
{
    return pravix::Enum::GetName(pravix::ClassOf<SpeakerKind>(), value) != nullptr ? value : 0;
}
} // namespace Game
