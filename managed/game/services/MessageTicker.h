#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/TickerMessage.h"

namespace Game
{
class UILabel;

// Short messages shown one at a time in a box that slides down into view, stays for the message's own
// time and slides back. A request names a group; one random message of it joins the queue. Main thread
// only.
class MessageTicker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MessageTicker, TessalyEngine::PravixBehaviour)
public:
    using MessageList = pravix::List<pravix::Ref<TickerMessage>>;

    MessageTicker();

    static constexpr pravix::TextConstant<"General"> TickerTable{};
    static constexpr pravix::TextConstant<"ticker_"> KeyPrefix{};
    static constexpr pravix::TextConstant<"_"> KeySeparator{};
    // The table's language whose column holds each message's seconds.
    static constexpr pravix::TextConstant<"fo"> DurationLanguage{};
    // The groups there are, by number, and their names in the keys.
    static constexpr int32_t kGroupCount = 1;
    static pravix::String* GroupName(int32_t group);
    static constexpr float kSlide = 0.17f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kReturnSeconds = 0.5f;

    static MessageTicker* Current() { return s_Current; }

    PRAVIX_MESSAGE(void, Awake);
    // Reads every group's messages; a time that is no number ends the reading there, with the player's
    // language current again.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // Sent by name: queues one random message of the group; a group without messages queues nothing.
    PRAVIX_MESSAGE(void, Enqueue, int32_t group);
    void ShowBox();
    // Puts the box back where it started, ending its slide.
    void HideBox();
    pravix::Routine MakeShowRoutine(TickerMessage* message);

    PRAVIX_FIELD(box, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(linesByGroup, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<MessageList>>>);
    PRAVIX_FIELD(queue, pravix::kFieldPublic, pravix::Ref<MessageList>);
    PRAVIX_FIELD(busy, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(homePosition, pravix::kFieldPublic, TessalyEngine::Vector3);

private:
    void ReadGroup(int32_t group);

    static inline pravix::Ref<MessageTicker> s_Current;
};
} // namespace Game
