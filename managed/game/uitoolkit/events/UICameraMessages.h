#pragma once
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the UI events, which senders and receivers share, and the boxes of their flag argument:
// made once, so sending an event allocates nothing for them.
struct UICameraMessages
{
    static constexpr pravix::TextConstant<"OnHover"> OnHover{};
    static constexpr pravix::TextConstant<"OnPress"> OnPress{};
    static constexpr pravix::TextConstant<"OnSelect"> OnSelect{};
    static constexpr pravix::TextConstant<"OnClick"> OnClick{};
    static constexpr pravix::TextConstant<"OnDoubleClick"> OnDoubleClick{};
    static constexpr pravix::TextConstant<"OnDragStart"> OnDragStart{};
    static constexpr pravix::TextConstant<"OnDrag"> OnDrag{};
    static constexpr pravix::TextConstant<"OnDragOver"> OnDragOver{};
    static constexpr pravix::TextConstant<"OnDragOut"> OnDragOut{};
    static constexpr pravix::TextConstant<"OnDragEnd"> OnDragEnd{};
    static constexpr pravix::TextConstant<"OnDrop"> OnDrop{};
    static constexpr pravix::TextConstant<"OnScroll"> OnScroll{};
    static constexpr pravix::TextConstant<"OnLongPress"> OnLongPress{};
    static constexpr pravix::TextConstant<"OnTooltip"> OnTooltip{};
    static constexpr pravix::TextConstant<"OnSubmit"> OnSubmit{};
    static constexpr pravix::TextConstant<"OnKey"> OnKey{};
    static constexpr pravix::TextConstant<"OnNavigate"> OnNavigate{};
    static constexpr pravix::TextConstant<"OnPan"> OnPan{};
    static constexpr pravix::TextConstant<"UpdateAnchors"> UpdateAnchors{};

    static pravix::Object* Flag(bool value)
    {
        static pravix::Object* const yes = pravix::BoxValue(true);
        static pravix::Object* const no = pravix::BoxValue(false);
        return value ? yes : no;
    }
};
} // namespace Game
