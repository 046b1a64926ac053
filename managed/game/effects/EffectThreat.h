#pragma once

namespace Game
{
class GridUnit;

// Changes how much every active computer unit is drawn to the unit: the weight of its threat entry for the
// unit, in each one that has an entry.
void AddThreatOfEveryComputerUnit(GridUnit* unit, float amount);
} // namespace Game
