#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/MailRecord.h"

namespace Game
{
class KiteButtonColor;
class KiteSprite;
class KiteWidget;
class UILabel;

// One row of the inbox page; data only. The row's collider takes its selection.
class MailRowView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MailRowView, TessalyEngine::PravixBehaviour)
public:
    MailRowView() = default;

    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(icon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(buttonColor, pravix::kFieldPublic, pravix::Ref<KiteButtonColor>);
    PRAVIX_FIELD(background, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(mail, pravix::kFieldPublic, pravix::Ref<MailRecord>);
};
} // namespace Game
