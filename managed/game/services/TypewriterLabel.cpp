#include "managed/game/services/TypewriterLabel.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(TypewriterLabel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TypewriterLabel::Start()
{
    label = GetComponent<UILabel>();
    label->SetEnabled(false);
    StartCoroutine(MakeTypingRoutine().Get());
}

pravix::Routine TypewriterLabel::MakeTypingRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(startDelay);
    label->SetEnabled(true);
    fullText = TextTemplate::ExpandNames(label->GetText());
    label->SetText(pravix::String::Empty());
    for (int32_t i = 0; i < fullText->Length(); i++)
    {
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCharacterSeconds);
        label->SetText(pravix::String::Concat(label->GetText(), fullText->Substring(i, 1)));
        if ((*fullText)[i] == u' ')
            GameAudio::Instance()->Play(TypingSound(), false, false, false, 1.0f, 1.0f, 0);
    }
}
} // namespace Game
