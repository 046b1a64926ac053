#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "managed/game/state/GridPathNode.h"
#include "managed/game/world/tests/BoardFixture.h"
#include "managed/game/world/tests/StepCostOracle.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// Seeded boards with 30 % blocked cells and units of both groups, and a plain Dijkstra over the same
// neighbour and cost rules to check the search's costs against.
class BoardOracle : public testing::Test, public BoardFixture
{
protected:
    void Generate(int32_t width, int32_t height, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<std::string> rows(height, std::string(width, '.'));
        for (std::string& row : rows)
        {
            for (char& drawn : row)
            {
                const uint32_t roll = random() % 100;
                drawn = roll < 30 ? '#' : roll < 36 ? 'A' : roll < 42 ? 'B' : '.';
            }
        }
        Draw(rows);
        m_Width = width;
        m_Height = height;
        m_Rows = rows;
    }

    bool Enterable(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return false;
        const char drawn = m_Rows[m_Height - 1 - y][x];
        return drawn == '.' || drawn == 'A';
    }

    // The cheapest cost from the start to every cell it reaches.
    std::map<std::pair<int32_t, int32_t>, float> Dijkstra(int32_t sx, int32_t sy) const
    {
        return StepCosts({sx, sy}, [this](std::pair<int32_t, int32_t> at) { return Enterable(at.first, at.second); });
    }

    // The search's cost against the oracle's, each step a neighbour the mover may enter.
    void Check(int32_t sx, int32_t sy, int32_t gx, int32_t gy,
               const std::map<std::pair<int32_t, int32_t>, float>& oracle)
    {
        const Vector2 from(static_cast<float>(sx), static_cast<float>(sy));
        const Vector2 to(static_cast<float>(gx), static_cast<float>(gy));
        GridBoard::NodeStack* path = board->FindPath(mover, from, to);
        auto expected = oracle.find({gx, gy});
        const bool reachable = expected != oracle.end() && !(sx == gx && sy == gy);
        ASSERT_EQ(reachable, path->Count() > 0) << sx << "," << sy << " to " << gx << "," << gy;
        float cost = 0;
        Vector2 at = from;
        for (int32_t i = path->Count() - 1; i >= 0; i--)
        {
            const Vector2 step = (*path)[i]->position;
            ASSERT_TRUE(Enterable(static_cast<int32_t>(step.x), static_cast<int32_t>(step.y)));
            ASSERT_LE(GridBoard::DiagonalDistance(at, step), 1.5f);
            cost += GridBoard::DiagonalDistance(at, step);
            at = step;
        }
        if (reachable)
        {
            ASSERT_EQ(expected->second, cost) << sx << "," << sy << " to " << gx << "," << gy;
        }
    }

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    std::vector<std::string> m_Rows;
};

TEST_F(BoardOracle, EveryPairOfASmallBoardCostsWhatDijkstraFinds)
{
    Generate(9, 6, 11);
    for (int32_t sx = 0; sx < 9; sx++)
    {
        for (int32_t sy = 0; sy < 6; sy++)
        {
            if (m_Rows[5 - sy][sx] == '#')
                continue;
            const auto oracle = Dijkstra(sx, sy);
            for (int32_t gx = 0; gx < 9; gx++)
            {
                for (int32_t gy = 0; gy < 6; gy++)
                    ASSERT_NO_FATAL_FAILURE(Check(sx, sy, gx, gy, oracle));
            }
        }
    }
}

TEST_F(BoardOracle, SampledPairsOfLargeBoardsCostWhatDijkstraFinds)
{
    for (auto [size, seed] : {std::pair{20, 23u}, {32, 37u}})
    {
        Generate(size, size, seed);
        std::mt19937 random(seed + 1);
        for (int32_t pair = 0; pair < 150; pair++)
        {
            const int32_t sx = static_cast<int32_t>(random() % size);
            const int32_t sy = static_cast<int32_t>(random() % size);
            const int32_t gx = static_cast<int32_t>(random() % size);
            const int32_t gy = static_cast<int32_t>(random() % size);
            ASSERT_NO_FATAL_FAILURE(Check(sx, sy, gx, gy, Dijkstra(sx, sy))) << size;
        }
    }
}
} // namespace
} // namespace Game
