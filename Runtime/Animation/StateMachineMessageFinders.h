#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

class Object;

// The checks of the state-machine behaviours' messages in the script method cache. A state message
// ("OnStateEnter" to "OnStateIK") counts with (Animator, AnimatorStateInfo, int) or with an
// AnimatorControllerPlayable after those, a state-machine message ("OnStateMachineEnter",
// "OnStateMachineExit") with (Animator, int) or (Animator, int, AnimatorControllerPlayable); other
// parameter counts count unchecked. The behaviour base class's own empty forms never count.
ManagedMethodHandle StateMessageMethodFinder(ManagedMethodHandle method, ManagedClassHandle klass, Object* context);
ManagedMethodHandle StateMachineMessageMethodFinder(ManagedMethodHandle method, ManagedClassHandle klass,
                                                    Object* context);
// Names the seven cache slots and gives them their checks; clearing forgets them.
void RegisterStateMachineMessageSlots();
void ClearStateMachineMessageSlots();
