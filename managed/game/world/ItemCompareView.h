#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class KiteSprite;
class TeamMember;
class UILabel;

// What wearing a candidate item would change for a member: eight statistics, each with the member's value
// now, an arrow and the value with the candidate in place of what the member wears in its slot. The
// heading and body of the panel's text component name the worn item.
class ItemCompareView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ItemCompareView, TessalyEngine::PravixBehaviour)
public:
    using LabelList = pravix::List<pravix::Ref<UILabel>>;
    using SpriteList = pravix::List<pravix::Ref<KiteSprite>>;

    ItemCompareView() = default;

    static constexpr int32_t kRowCount = 8;
    static constexpr pravix::TextConstant<"compareWorn"> WornHeadingKey{};
    static constexpr pravix::TextConstant<"Empty slot"> EmptyHeading{};
    static constexpr pravix::TextConstant<"Nothing is worn in this slot."> EmptyBody{};
    static constexpr pravix::TextConstant<"\n"> BodySeparator{};
    static constexpr pravix::TextConstant<"ArrowSame"> SameArrow{};
    static constexpr pravix::TextConstant<"ArrowUp"> BetterArrow{};
    static constexpr pravix::TextConstant<"ArrowDown"> WorseArrow{};

    // Nothing happens without both; a candidate that is no member item raises InvalidCastException.
    void Show(TeamMember* member, GameItem* candidate);
    void SetIntRow(int32_t row, int32_t current, int32_t next);
    // Compares exactly: a change in the last bit shows.
    void SetFloatRow(int32_t row, float current, float next);

    PRAVIX_FIELD(nameLabels, pravix::kFieldPublic, pravix::Ref<LabelList>);
    PRAVIX_FIELD(currentLabels, pravix::kFieldPublic, pravix::Ref<LabelList>);
    PRAVIX_FIELD(arrowSprites, pravix::kFieldPublic, pravix::Ref<SpriteList>);
    PRAVIX_FIELD(newLabels, pravix::kFieldPublic, pravix::Ref<LabelList>);
    PRAVIX_FIELD(betterColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(worseColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(sameColor, pravix::kFieldPublic, TessalyEngine::Color);

private:
    template <class T> void SetRow(int32_t row, T current, T next, pravix::String* (*text)(T));
};
} // namespace Game
