#pragma once

class AnimationState;
struct AnimationEvent;
namespace Tessaly
{
class Component;
}

// Calls the event's function on every script of the component's game object that has it, with the
// argument its one parameter asks for, while immediate destruction is refused. Nothing happens while the
// game object is inactive or without a component. Main thread.
void FireAnimationEvent(const AnimationEvent& event, Tessaly::Component* component, AnimationState* state);
