#pragma once
#include <cstdint>

namespace Game
{
class ActionPayload;
class GridUnit;

// What a resolution tells the stage's recording goals, each kind found by its class among the stage's goals.
struct ResolverGoals
{
    // The size of a heal, to the heal totals.
    static void ReportHeal(int32_t amount);
    // A hit on a marked unit: the source's key and then each credited unit's, to the never-hit goals.
    static void ReportMarkedHit(ActionPayload* payload, GridUnit* target);
    // A hit the target lived through: the source and each credited unit, to the marked-hit round goals.
    static void ReportHit(ActionPayload* payload, GridUnit* target);
    // A defeat with a source: the tally, the marked unit's defeat by key and, for the other side's units, the
    // defeat counts by key and by type.
    static void ReportDefeat(ActionPayload* payload, GridUnit* fallen, int32_t fallenGroup);
};
} // namespace Game
