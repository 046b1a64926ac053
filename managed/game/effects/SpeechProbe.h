#pragma once
#include <cstdint>
#include <string>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.SpeechProbe: drives a speech scene played alone. At its start it turns typing on, queues one script of
// its texts, said by its speaker kind, the last asking its choice, and starts the director's queue; after every
// frame's routines it logs each line as it opens, is typed out, is completed by a skip and is advanced, the
// slot name the answer stored, and the end of the script, each with the frame.
class SpeechProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpeechProbe, TessalyEngine::PravixBehaviour)
public:
    SpeechProbe() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, LateUpdate);

    PRAVIX_FIELD(texts, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(speakerKind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(choiceTitle, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(choiceText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(choiceAnswers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);

private:
    void Say(const std::string& what);

    int32_t m_Line = 0;
    int32_t m_LastWindow = 0;
    bool m_Typed = false;
    bool m_Completed = false;
    bool m_Advanced = false;
    bool m_Answered = false;
    bool m_Over = false;
};
} // namespace Game
