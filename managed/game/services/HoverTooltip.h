#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// Shows a title and description box next to a UI element after it is hovered (or pressed) a moment; one box
// in the whole game at a time, hidden again by a release over no collider.
class HoverTooltip : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HoverTooltip, TessalyEngine::PravixBehaviour)
public:
    HoverTooltip() = default;

    // Where the box prefab keeps its parts.
    static constexpr pravix::TextConstant<"Title"> TitlePath{};
    static constexpr pravix::TextConstant<"Description"> DescriptionPath{};
    static constexpr pravix::TextConstant<"Background"> BackgroundPath{};
    static constexpr float kDelaySeconds = 0.1f;
    // A longer title than this many characters takes the label's shrinking overflow mode.
    static constexpr int32_t kLongTitle = 20;
    static constexpr int32_t kShrinkOverflow = 3;
    static constexpr int32_t kMaxBackgroundWidth = 55;

    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Update);
    static void HideCurrent();

    PRAVIX_FIELD(hovered, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(tooltipPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(title, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(description, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pinned, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(offset, pravix::kFieldPublic, TessalyEngine::Vector3){-0.32f, 0.32f, 0};
    PRAVIX_FIELD(pressMode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(shown, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(background, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(delay, pravix::kFieldPublic, float) = kDelaySeconds;

    static inline pravix::Ref<HoverTooltip> current;
    // Where pinned boxes stand; the screens that pin them set it.
    static inline TessalyEngine::Vector3 pinnedPosition;

private:
    void Build();
    void DropBox();
    static bool ReleasedOverNothing();
};
} // namespace Game
