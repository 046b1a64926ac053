#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/content/ContentEntry.h"

namespace Game
{
// Lists the entries the content database offers now, with their goals built, makes the first current and
// hides its object; it also starts loading the probe scene beside the open ones, without waiting.
class ContentListProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentListProbe, TessalyEngine::PravixBehaviour)
public:
    ContentListProbe() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ContentEntry>>>);
    PRAVIX_FIELD(hideWhenDone, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
