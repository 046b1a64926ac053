#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;
class MessageFeed;

// Game.HudProbe: drives a HUD scene played alone. It makes its entry the current one (the feed reads the
// gauge's threshold from it), asks the feed for all its texts in its first frame, and logs
// "<game object's name>: <popup's text> at <seconds since the ask> s" as each text's popup appears (seen
// after the frame's routines ran). Once
// the last has appeared it fades the overlay in to its colour, so that a screenshot shows the overlay.
class HudProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HudProbe, TessalyEngine::PravixBehaviour)
public:
    HudProbe() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, LateUpdate);

    PRAVIX_FIELD(entry, pravix::kFieldPublic, pravix::Ref<ContentEntry>);
    PRAVIX_FIELD(feed, pravix::kFieldPublic, pravix::Ref<MessageFeed>);
    PRAVIX_FIELD(texts, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(fadeSeconds, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(fadeRed, pravix::kFieldPublic, float) = 1;
    PRAVIX_FIELD(fadeGreen, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fadeBlue, pravix::kFieldPublic, float) = 0;

private:
    void Say(pravix::String* message);

    bool m_Asked = false;
    float m_AskedAt = 0;
    int32_t m_LastPopup = 0;
    int32_t m_Seen = 0;
};
} // namespace Game
