#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/content/MailOutcome.h"

namespace Game
{
// One answer a mail offers: its text and the outcomes it rolls one of when chosen.
class MailBranch : public pravix::Object
{
    PRAVIX_OBJECT(MailBranch, pravix::Object)
public:
    using OutcomeList = pravix::List<pravix::Ref<MailOutcome>>;

    MailBranch() = default;

    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(outcomes, pravix::kFieldPublic, pravix::Ref<OutcomeList>);
};
} // namespace Game
