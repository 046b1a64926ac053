#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <utility>
#include <vector>

namespace Game
{
// The least cost from the start to every cell it reaches through cells that may be entered, a straight step
// costing 1 and a diagonal one 1.5: the oracle that the board's own searches are checked against. A cell
// that no path reaches has no entry.
template <class Enterable>
std::map<std::pair<int32_t, int32_t>, float> StepCosts(std::pair<int32_t, int32_t> start, Enterable enterable)
{
    using Point = std::pair<int32_t, int32_t>;
    std::map<Point, float> cost{{start, 0.0f}};
    using Entry = std::pair<float, Point>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    queue.push({0.0f, start});
    while (!queue.empty())
    {
        auto [g, at] = queue.top();
        queue.pop();
        if (g > cost[at])
            continue;
        for (int32_t dx = -1; dx <= 1; dx++)
            for (int32_t dy = -1; dy <= 1; dy++)
            {
                const Point next{at.first + dx, at.second + dy};
                if ((dx == 0 && dy == 0) || !enterable(next))
                    continue;
                const float step = dx != 0 && dy != 0 ? 1.5f : 1.0f;
                auto known = cost.find(next);
                if (known == cost.end() || g + step < known->second)
                {
                    cost[next] = g + step;
                    queue.push({g + step, next});
                }
            }
    }
    return cost;
}
} // namespace Game
