#pragma once
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the UI events, which senders and receivers share, and the boxes of their flag argument:
// made once, so sending an event allocates nothing for them.
struct UICameraMessages
{
    static pravix::String* OnHover() { return pravix::Literal<"OnHover">(); }
    static pravix::String* OnPress() { return pravix::Literal<"OnPress">(); }
    static pravix::String* OnSelect() { return pravix::Literal<"OnSelect">(); }
    static pravix::String* OnClick() { return pravix::Literal<"OnClick">(); }
    static pravix::String* OnDoubleClick() { return pravix::Literal<"OnDoubleClick">(); }
    static pravix::String* OnDragStart() { return pravix::Literal<"OnDragStart">(); }
    static pravix::String* OnDrag() { return pravix::Literal<"OnDrag">(); }
    static pravix::String* OnDragOver() { return pravix::Literal<"OnDragOver">(); }
    static pravix::String* OnDragOut() { return pravix::Literal<"OnDragOut">(); }
    static pravix::String* OnDragEnd() { return pravix::Literal<"OnDragEnd">(); }
    static pravix::String* OnDrop() { return pravix::Literal<"OnDrop">(); }
    static pravix::String* OnScroll() { return pravix::Literal<"OnScroll">(); }
    static pravix::String* OnLongPress() { return pravix::Literal<"OnLongPress">(); }
    static pravix::String* OnTooltip() { return pravix::Literal<"OnTooltip">(); }
    static pravix::String* OnSubmit() { return pravix::Literal<"OnSubmit">(); }
    static pravix::String* OnKey() { return pravix::Literal<"OnKey">(); }
    static pravix::String* OnNavigate() { return pravix::Literal<"OnNavigate">(); }
    static pravix::String* OnPan() { return pravix::Literal<"OnPan">(); }
    static pravix::String* UpdateAnchors() { return pravix::Literal<"UpdateAnchors">(); }

    static pravix::Object* Flag(bool value)
    {
        static pravix::Object* const yes = pravix::BoxValue(true);
        static pravix::Object* const no = pravix::BoxValue(false);
        return value ? yes : no;
    }
};
} // namespace Game
