#include "managed/game/effects/SpeechProbe.h"

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(SpeechProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SpeechProbe::Say(const std::string& what)
{
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": line " + std::to_string(m_Line) + " " + what +
                             " at frame " + std::to_string(TessalyEngine::Time::GetFrameCount());
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}

void SpeechProbe::Start()
{
    GameStateHub::Instance()->typedText = true;
    auto* script = pravix::NewObject<ReactionDirector::Script>();
    for (int32_t i = 0; i < texts->Count(); i++)
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = (*texts)[i];
        line->speakerKind = speakerKind;
        line->partNumber = 1;
        if (i == texts->Count() - 1 && choiceAnswers != nullptr && choiceAnswers->Count() >= 2)
        {
            line->askChoice = true;
            line->choiceTitle = choiceTitle;
            line->choiceText = choiceText;
            line->choiceAnswers = choiceAnswers;
        }
        script->Add(line);
    }
    ReactionDirector::ScriptQueue()->Add(script);
    ReactionDirector* director = ReactionDirector::Instance();
    director->StartCoroutine(director->RunQueue());
}

void SpeechProbe::LateUpdate()
{
    ReactionDirector* director = ReactionDirector::Instance();
    SpeechWindowView* view = director->windowView;
    if (TessalyEngine::Object::IsAlive(view) && view->GetInstanceID() != m_LastWindow)
    {
        m_LastWindow = view->GetInstanceID();
        m_Line++;
        m_Typed = m_Completed = m_Advanced = false;
        Say("opens");
    }
    if (m_Line == 0)
        return;
    // The bubble's layout may break the line where a space was.
    if (!m_Typed && TessalyEngine::Object::IsAlive(view) && m_Line <= texts->Count() &&
        view->label->GetText()->Replace(pravix::Str("\n"), pravix::Str(" "))->Equals((*texts)[m_Line - 1]))
    {
        m_Typed = true;
        Say("typed");
    }
    if (!m_Completed && director->textComplete)
    {
        m_Completed = true;
        Say("completed");
    }
    // The line's routine clears both requests as soon as it goes on, before this runs.
    if (!m_Advanced && m_Completed && !director->textComplete)
    {
        m_Advanced = true;
        Say("advanced");
    }
    if (!m_Answered && director->choiceMade)
    {
        m_Answered = true;
        Say("stores " + StageProgress::GetCurrentName()->ToUTF8());
    }
    if (!m_Over && !director->scriptRunning && ReactionDirector::ScriptQueue()->Count() == 0)
    {
        m_Over = true;
        Say("ends the script");
    }
}
} // namespace Game
