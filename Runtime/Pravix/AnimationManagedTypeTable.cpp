#include "Runtime/Pravix/AnimationManagedTypeTable.h"

namespace animationtypetabledetail
{
using Table = AnimationManagedTypeTable;
constexpr const char* kEngine = "TessalyEngine";
constexpr const char* kDirector = "TessalyEngine.Experimental.Director";
constexpr ManagedTypeReport kLogged = kManagedTypeLogged;
constexpr ManagedTypeReport kSilent = kManagedTypeSilent;

constexpr ManagedTypeTableRow<Table> kRows[] = {
    ClassRow(kEngine, "AnimationEvent", kLogged, &Table::animationEvent),
    ClassRow(kEngine, "AnimationState", kSilent, &Table::animationState),
    ClassRow(kEngine, "Animator", kSilent, &Table::animator),
    ClassRow(kEngine, "AnimatorClipInfo", kSilent, &Table::animatorClipInfo),
    ClassRow(kEngine, "AnimatorControllerParameter", kSilent, &Table::animatorControllerParameter),
    ClassRow(kEngine, "AnimatorStateInfo", kLogged, &Table::animatorStateInfo),
    ClassRow(kEngine, "AnimatorTransitionInfo", kLogged, &Table::animatorTransitionInfo),
    ClassRow(kDirector, "AnimationClipPlayable", kSilent, &Table::animationClipPlayable),
    ClassRow(kDirector, "AnimationLayerMixerPlayable", kSilent, &Table::animationLayerMixerPlayable),
    ClassRow(kDirector, "AnimationMixerPlayable", kSilent, &Table::animationMixerPlayable),
    ClassRow(kDirector, "AnimationOffsetPlayable", kSilent, &Table::animationOffsetPlayable),
    ClassRow(kDirector, "AnimationPlayable", kSilent, &Table::animationPlayable),
    ClassRow(kDirector, "AnimatorControllerPlayable", kSilent, &Table::animatorControllerPlayable),
    ClassRow(kDirector, "CustomAnimationPlayable", kLogged, &Table::customAnimationPlayable),
    ClassRow(kEngine, "HumanBone", kLogged, &Table::humanBone),
    ClassRow(kEngine, "SkeletonBone", kLogged, &Table::skeletonBone),
};

ManagedTypeTableInstance<Table> g_Table;
} // namespace animationtypetabledetail

void BuildAnimationManagedTypeTable()
{
    animationtypetabledetail::g_Table.Build(animationtypetabledetail::kRows);
}

void ClearAnimationManagedTypeTable()
{
    animationtypetabledetail::g_Table.Clear();
}

const AnimationManagedTypeTable& GetAnimationManagedTypeTable()
{
    return animationtypetabledetail::g_Table.Get(&BuildAnimationManagedTypeTable, &ClearAnimationManagedTypeTable);
}

std::span<const ManagedTypeTableRow<AnimationManagedTypeTable>> AnimationManagedTypeTableRows()
{
    return animationtypetabledetail::kRows;
}
