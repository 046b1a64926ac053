#include "managed/game/state/TypeDefeat.h"

#include "managed/game/state/DefeatTypeRule.h"
#include "managed/game/state/JointFinishTypeRule.h"

namespace Game
{
template <class Self> void TypeDefeat<Self>::Begin()
{
    RestoreSavedLanguage();
    Me().typeName = BegunTypeName(Me().typeId);
}

template <class Self> void TypeDefeat<Self>::ReportDefeat(int32_t defeatedType)
{
    if (defeatedType == Me().typeId && achievable)
        SetCompleted(true);
}

template <class Self> pravix::String* TypeDefeat<Self>::GetDescription()
{
    return WithTypeName(Me().typeName);
}

template class TypeDefeat<DefeatTypeRule>;
template class TypeDefeat<JointFinishTypeRule>;
} // namespace Game
