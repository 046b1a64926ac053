#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/MailRecord.h"

namespace Game
{
// Every mail of the mail table and the inbox of those delivered, newest first. The table is read on the
// store's first use in a scene; what was delivered, opened and answered comes from the game data store.
class MailStore : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MailStore, TessalyEngine::PravixBehaviour)
public:
    using MailList = pravix::List<pravix::Ref<MailRecord>>;

    MailStore() = default;

    static MailStore* Instance();
    // Delivers the mails the current slot and progress call for, and now and then an extra one.
    void Refresh();
    // 0 while there is no inbox.
    int32_t CountUnanswered();
    MailRecord* FindById(pravix::String* id);

    // Reads mails 0 to 1000 of the table; numbers without a title are gaps. A mail whose configuration
    // does not read is skipped with an error naming the key. The language is the one before the load on
    // every way out.
    void Load();
    // Builds the inbox from the stored delivery dates once.
    void ActivateKnown();
    // Newest first; stable, so mails of one date keep their order.
    void SortInbox();

    static inline pravix::Ref<MailStore> instance;
    PRAVIX_FIELD(allMails, pravix::kFieldPublic, pravix::Ref<MailList>);
    PRAVIX_FIELD(inbox, pravix::kFieldPublic, pravix::Ref<MailList>);

private:
    // Every test but the phase's, in the order the deliveries apply them.
    bool PassesCommonTests(MailRecord* mail, int32_t slot);
    MailRecord* ReadMail(pravix::String* id, pravix::String* title);
    void Deliver(MailRecord* mail, int32_t maxSecondsAgo);

    // Prerequisites already reported missing, so each is logged once.
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_ReportedMissing;
};
} // namespace Game
