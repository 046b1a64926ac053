#pragma once
#include "Runtime/GameCode/BehaviourListNode.h"

struct InputEvent;

// A behaviour's place in the GUI module's list: its OnGUI for one event, whose handlers use the event
// by setting its type to kEventUsed.
struct GUIBehaviourNode : BehaviourListNode
{
    using Callback = void (*)(GUIBehaviourNode& node, InputEvent& event);

    GUIBehaviourNode(Behaviour* behaviourOwner, Callback onGUI) : BehaviourListNode(behaviourOwner), callback(onGUI) {}

    Callback callback;
};
