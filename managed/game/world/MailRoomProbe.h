#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class MailInbox;

// Game.MailRoomProbe: drives the mail scene played alone. On waking it loads the player's text tables,
// starts a new game, which gives the
// game data store a save file in the persistent data folder (a scene reached from the game keeps the game
// in play), and delivers the mails the game calls for. Once its mail is answered and the inbox has played the answer,
// it saves, reads the save file back and logs "<game object's name>: <mail id> answered <branch>, outcome <outcome>,
// inventory <text>" from what was read, once.
class MailRoomProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MailRoomProbe, TessalyEngine::PravixBehaviour)
public:
    MailRoomProbe() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(inbox, pravix::kFieldPublic, pravix::Ref<MailInbox>);
    PRAVIX_FIELD(mailId, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    bool m_Reported = false;
};
} // namespace Game
