#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridOpenList.h"
#include "managed/game/state/GridPathNode.h"
#include "managed/game/state/GridSearchLog.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Vector2;

namespace
{
// The search over flat cell slots, in the order of a list kept sorted by total with the newest of equal
// totals first: the open list ranks equal totals by the order nodes were made, so it gives exactly what the
// sorted list's head would be, and every path and tie comes out as that list gives them. A replaced node
// stays in the open list and is passed over when it comes up, as if removed from the sorted list. The
// buffers are kept from search to search (the board is main-thread only), so a steady turn allocates
// nothing but its path; the cells' places are read again only once the cell table has changed, and an
// occupant's resolver only once the occupant has changed or its resolver was destroyed.
class PathSearch
{
public:
    struct Node
    {
        Vector2 position;
        float costSoFar;
        float estimate;
        float total;
        int32_t parent;
        int32_t slot;
    };

    // The goal's node, or -1 when no path reaches it.
    int32_t Run(GridBoard::CellTable* table, GridUnit* mover, Vector2 start, Vector2 goal);
    const Node& NodeAt(int32_t index) const { return m_Nodes[static_cast<size_t>(index)]; }
    // The nodes from the one given back to the start's, the start's last.
    const std::vector<int32_t>& ChainTo(int32_t node);

private:
    // A slot's flags: its place in the search, and whether the mover may enter its cell once asked.
    enum SlotFlags : uint8_t
    {
        kOpen = 1,
        kClosed = 2,
        kListed = kOpen | kClosed,
        kAsked = 4,
        kPasses = 8,
    };
    struct Key
    {
        int64_t point;
        GridCell* cell;
    };
    // The slot of a point, or -1: a dense board's slots are the places of its bounding box and a ring of
    // places without cells around it, so every neighbour of a cell is a slot a fixed step away; a board whose
    // cells lie far apart has one for each cell, found by a binary search of their points. A copy of the
    // layout, so the search's loop keeps it in registers while it writes the slots.
    struct Layout
    {
        const Key* keys = nullptr;
        size_t keyCount = 0;
        // The ring's corner and the box's size with the ring.
        int32_t minX = 0;
        int32_t minY = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool dense = true;
        // Whether every cell lies within the ring search's reach of the origin.
        bool near = true;
        int32_t SlotAt(int32_t x, int32_t y) const;
        // Whether a dense slot lies inside the ring.
        bool Inside(int32_t slot) const
        {
            const int32_t column = slot % width;
            const int32_t row = slot / width;
            return column > 0 && row > 0 && column < width - 1 && row < height - 1;
        }
        int64_t InnerArea() const { return static_cast<int64_t>(width - 2) * (height - 2); }
    };

    // Only points whose components are whole numbers in the range where each is a float can be a step's
    // key: the table compares keys by their bytes, so -0 and fractions never match a neighbour.
    static bool WholePoint(Vector2 point, int32_t& x, int32_t& y);
    static int64_t PointOf(int32_t x, int32_t y)
    {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32 | static_cast<uint32_t>(x));
    }
    // Between whole points within this of the origin every step and estimate is a multiple of a half below
    // 2^22 (a path's cost, at most 1.5 a cell, stays below it too), where floats hold them and their sums
    // exactly; the estimate being the cost of the cheapest route on an open board, such a search's totals
    // keep to the open list's ring.
    static constexpr int32_t kRingReach = 1 << 20;
    static bool Near(int32_t x, int32_t y) { return std::abs(x) <= kRingReach && std::abs(y) <= kRingReach; }
    // The most places a grid may span for its board's cells: beyond it, the board's cells lie far apart.
    static int64_t DenseArea(size_t cells) { return 4 * static_cast<int64_t>(cells) + 64; }
    void Index(GridBoard::CellTable* table);
    void Lay(GridBoard::CellTable* table);
    // Places the cells in the dense grid as it stands; false when one falls outside it or the cells have
    // become too few for it.
    bool Refill(GridBoard::CellTable* table);
    // Whether the search may step onto the slot's cell: a blocked cell never, a held cell only for a live
    // occupant of the mover's group, any other always.
    bool Enterable(int32_t slot, GridUnit* mover);
    bool HeldCellPasses(int32_t slot, GridCell* cell, GridUnit* mover);
    // Whether no search can end at the goal: it is no cell, or one the mover may not enter, and the start is
    // not on it. A turn asks for paths to walls and to the other side's units, which a search would only
    // prove out of reach by visiting every cell it reaches.
    bool GoalOutOfReach(int32_t goalSlot, int32_t startSlot, GridUnit* mover);
    void Make(Vector2 position, float costSoFar, float estimate, int32_t parent, int32_t slot);
    // Opens or improves the neighbours of a node on a dense board's cell.
    // What the search reads of the node it expands, field by field: a copy of the whole node would read it
    // back across the stores that just made it.
    struct Expanded
    {
        Vector2 position;
        float costSoFar;
        int32_t slot;
    };
    void ExpandCell(const Expanded& current, int32_t at, Vector2 goal, GridUnit* mover, int32_t width);

    Layout m_Layout;
    // The table the slots were laid from and its change count then; held, so its cells outlive the slots.
    pravix::Ref<GridBoard::CellTable> m_Table;
    uint64_t m_TableChanges = 0;
    // By slot, in managed storage so the collector sees them: the occupant last asked about and its resolver.
    pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::GameObject>>> m_OccupantOf;
    pravix::Ref<pravix::Array<pravix::Ref<ActionResolver>>> m_ResolverOf;
    std::vector<Key> m_Keys;
    // By slot: the cell (none for a place without one), the flags, the slot's node and its cost so far.
    std::vector<GridCell*> m_CellOf;
    std::vector<uint8_t> m_Flags;
    std::vector<int32_t> m_NodeOf;
    std::vector<float> m_CostOf;
    // The nodes made, the first m_NodeCount of them: kept at their size, so a node is written field by field
    // where it lies (a node made whole on the stack and copied in is read back across the stores that made it).
    std::vector<Node> m_Nodes;
    int32_t m_NodeCount = 0;
    GridOpenList m_Open;
    std::vector<int32_t> m_Chain;
    std::optional<int32_t> m_MoverGroup;
    // Read once a search: nothing the search runs destroys the mover.
    bool m_MoverAlive = false;
};

constexpr float kWholeFloatLimit = 16777216.0f;

bool PathSearch::WholePoint(Vector2 point, int32_t& x, int32_t& y)
{
    if (!(std::fabs(point.x) <= kWholeFloatLimit && std::fabs(point.y) <= kWholeFloatLimit))
        return false;
    x = static_cast<int32_t>(point.x);
    y = static_cast<int32_t>(point.y);
    return std::bit_cast<uint32_t>(static_cast<float>(x)) == std::bit_cast<uint32_t>(point.x) &&
           std::bit_cast<uint32_t>(static_cast<float>(y)) == std::bit_cast<uint32_t>(point.y);
}

inline int32_t PathSearch::Layout::SlotAt(int32_t x, int32_t y) const
{
    if (dense)
    {
        const uint32_t column = static_cast<uint32_t>(x - minX);
        const uint32_t row = static_cast<uint32_t>(y - minY);
        if (column >= static_cast<uint32_t>(width) || row >= static_cast<uint32_t>(height))
            return -1;
        return static_cast<int32_t>(row * static_cast<uint32_t>(width) + column);
    }
    const int64_t point = PointOf(x, y);
    const Key* found = std::lower_bound(keys, keys + keyCount, point,
                                        [](const Key& key, int64_t wanted) { return key.point < wanted; });
    return found != keys + keyCount && found->point == point ? static_cast<int32_t>(found - keys) : -1;
}

void PathSearch::Index(GridBoard::CellTable* table)
{
    if (table != m_Table.Get() || table->Changes() != m_TableChanges)
    {
        Lay(table);
        m_Table = table;
        m_TableChanges = table->Changes();
        const int32_t slots = static_cast<int32_t>(m_CellOf.size());
        if (!m_OccupantOf || m_OccupantOf->Length() != slots)
        {
            m_OccupantOf = pravix::Array<pravix::Ref<TessalyEngine::GameObject>>::New(slots);
            m_ResolverOf = pravix::Array<pravix::Ref<ActionResolver>>::New(slots);
        }
    }
    m_Flags.assign(m_CellOf.size(), 0);
}

void PathSearch::Lay(GridBoard::CellTable* table)
{
    // A board keeps its size from search to search, so the cells go straight into the last search's grid;
    // they are laid out again only when one falls outside it or the board grew sparse within it.
    if (m_Layout.dense && Refill(table))
        return;
    m_Keys.clear();
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = -1;
    int32_t maxY = -1;
    table->ForEach(
        [&](Vector2 key, const pravix::Ref<GridCell>& cell)
        {
            int32_t x = 0;
            int32_t y = 0;
            if (!WholePoint(key, x, y))
                return;
            if (m_Keys.empty())
            {
                minX = maxX = x;
                minY = maxY = y;
            }
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
            m_Keys.push_back({PointOf(x, y), cell.Get()});
        });
    const int64_t innerWidth = static_cast<int64_t>(maxX) - minX + 1;
    const int64_t innerHeight = static_cast<int64_t>(maxY) - minY + 1;
    m_Layout.dense = innerWidth * innerHeight <= DenseArea(m_Keys.size());
    m_Layout.near = m_Keys.empty() || (Near(minX, minY) && Near(maxX, maxY));
    if (m_Layout.dense)
    {
        m_Layout.minX = minX - 1;
        m_Layout.minY = minY - 1;
        m_Layout.width = static_cast<int32_t>(innerWidth) + 2;
        m_Layout.height = static_cast<int32_t>(innerHeight) + 2;
        m_CellOf.assign(static_cast<size_t>(m_Layout.width) * static_cast<size_t>(m_Layout.height), nullptr);
        for (const Key& key : m_Keys)
        {
            const int32_t slot = m_Layout.SlotAt(static_cast<int32_t>(static_cast<uint32_t>(key.point)),
                                                 static_cast<int32_t>(key.point >> 32));
            m_CellOf[static_cast<size_t>(slot)] = key.cell;
        }
    }
    else
    {
        std::sort(m_Keys.begin(), m_Keys.end(), [](const Key& a, const Key& b) { return a.point < b.point; });
        m_CellOf.resize(m_Keys.size());
        for (size_t i = 0; i < m_Keys.size(); i++)
            m_CellOf[i] = m_Keys[i].cell;
    }
    m_Layout.keys = m_Keys.data();
    m_Layout.keyCount = m_Keys.size();
    m_NodeOf.resize(m_CellOf.size());
    m_CostOf.resize(m_CellOf.size());
}

bool PathSearch::Refill(GridBoard::CellTable* table)
{
    std::fill(m_CellOf.begin(), m_CellOf.end(), nullptr);
    bool fits = true;
    size_t count = 0;
    table->ForEach(
        [&](Vector2 key, const pravix::Ref<GridCell>& cell)
        {
            int32_t x = 0;
            int32_t y = 0;
            if (!fits || !WholePoint(key, x, y))
                return;
            const int32_t slot = m_Layout.SlotAt(x, y);
            fits = slot >= 0 && m_Layout.Inside(slot);
            if (fits)
                m_CellOf[static_cast<size_t>(slot)] = cell.Get();
            count++;
        });
    return fits && m_Layout.InnerArea() <= DenseArea(count);
}

inline bool PathSearch::Enterable(int32_t slot, GridUnit* mover)
{
    uint8_t& flags = m_Flags[static_cast<size_t>(slot)];
    if ((flags & kAsked) == 0)
    {
        GridCell* cell = m_CellOf[static_cast<size_t>(slot)];
        const int32_t kind = cell != nullptr ? cell->kind : GridCell::kBlocked;
        const bool passes =
            kind != GridCell::kBlocked && (kind != GridCell::kOccupied || HeldCellPasses(slot, cell, mover));
        flags |= passes ? kAsked | kPasses : kAsked;
    }
    return (flags & kPasses) != 0;
}

bool PathSearch::HeldCellPasses(int32_t slot, GridCell* cell, GridUnit* mover)
{
    if (!m_MoverAlive || !TessalyEngine::Object::IsAlive(cell->occupant))
        return false;
    // The cell's GetOccupantInfo, kept for the slot: a destroyed resolver reads as not alive, and the
    // first resolver of an object changes only when it is destroyed.
    pravix::Ref<TessalyEngine::GameObject>& occupant = m_OccupantOf->Data()[slot];
    pravix::Ref<ActionResolver>& resolver = m_ResolverOf->Data()[slot];
    if (occupant.Get() != cell->occupant.Get() || !TessalyEngine::Object::IsAlive(resolver))
    {
        occupant = cell->occupant;
        resolver = cell->GetOccupantInfo();
    }
    ActionResolver* info = resolver.Get();
    if (info == nullptr)
        return false;
    // Asked where the search first needs it, so a mover without a group raises where it always did.
    if (!m_MoverGroup)
        m_MoverGroup = mover->GetGroup();
    return info->group == *m_MoverGroup;
}

bool PathSearch::GoalOutOfReach(int32_t goalSlot, int32_t startSlot, GridUnit* mover)
{
    // A live mover without a resolver raises where a search first meets a held cell: that search runs.
    if (m_MoverAlive && mover->GetInfo() == nullptr)
        return false;
    if (goalSlot < 0)
        return true;
    return goalSlot != startSlot && !Enterable(goalSlot, mover);
}

[[gnu::always_inline]] inline void PathSearch::Make(Vector2 position, float costSoFar, float estimate, int32_t parent,
                                                    int32_t slot)
{
    const int32_t index = m_NodeCount++;
    if (static_cast<size_t>(index) == m_Nodes.size()) [[unlikely]]
        m_Nodes.resize(2 * m_Nodes.size() + 64);
    // The same sum as the node object's, so the heap ranks by the totals the path's nodes carry.
    const float total = costSoFar + estimate;
    Node& node = m_Nodes[static_cast<size_t>(index)];
    node.position = position;
    node.costSoFar = costSoFar;
    node.estimate = estimate;
    node.total = total;
    node.parent = parent;
    node.slot = slot;
    m_Open.Push(total, index);
    if (slot >= 0)
    {
        m_NodeOf[static_cast<size_t>(slot)] = index;
        m_CostOf[static_cast<size_t>(slot)] = costSoFar;
        m_Flags[static_cast<size_t>(slot)] =
            static_cast<uint8_t>((m_Flags[static_cast<size_t>(slot)] & ~kListed) | kOpen);
    }
}

inline void PathSearch::ExpandCell(const Expanded& current, int32_t at, Vector2 goal, GridUnit* mover, int32_t width)
{
    // The neighbours in the order of the general loop (x outer, y inner), which orders the nodes made and so
    // breaks ties; a cell's neighbours are all slots, the ring's without cells.
    struct Step
    {
        int8_t dx;
        int8_t dy;
        float cost;
    };
    static constexpr Step kSteps[8] = {{-1, -1, 1.5f}, {-1, 0, 1.0f}, {-1, 1, 1.5f}, {0, -1, 1.0f},
                                       {0, 1, 1.0f},   {1, -1, 1.5f}, {1, 0, 1.0f},  {1, 1, 1.5f}};
    for (const Step& step : kSteps)
    {
        const int32_t slot = current.slot + step.dy * width + step.dx;
        if (!Enterable(slot, mover))
            continue;
        const float newG = current.costSoFar + step.cost;
        const uint8_t listed = m_Flags[static_cast<size_t>(slot)] & kListed;
        if (listed == 0 || newG < m_CostOf[static_cast<size_t>(slot)])
        {
            const Vector2 neighbour(current.position.x + step.dx, current.position.y + step.dy);
            Make(neighbour, newG, GridBoard::DiagonalDistance(neighbour, goal), at, slot);
        }
    }
}

int32_t PathSearch::Run(GridBoard::CellTable* table, GridUnit* mover, Vector2 start, Vector2 goal)
{
    Index(table);
    const Layout layout = m_Layout;
    m_MoverGroup.reset();
    m_MoverAlive = TessalyEngine::Object::IsAlive(mover);
    m_NodeCount = 0;
    int32_t x = 0;
    int32_t y = 0;
    const bool wholeStart = WholePoint(start, x, y);
    const int32_t startSlot = wholeStart ? layout.SlotAt(x, y) : -1;
    const bool nearStart = wholeStart && Near(x, y);
    const bool startInside = startSlot >= 0 && layout.dense && layout.Inside(startSlot);
    // The goal is met by the one whole point the tolerant comparison takes it for.
    const Vector2 goalPoint(std::nearbyint(goal.x), std::nearbyint(goal.y));
    const int32_t goalSlot = Vector2::Equal(goalPoint, goal) && WholePoint(goalPoint, x, y) ? layout.SlotAt(x, y) : -1;
    if (GoalOutOfReach(goalSlot, startSlot, mover))
        return -1;
    const bool ring = nearStart && layout.near && WholePoint(goal, x, y) && Near(x, y);
    const float startEstimate = GridBoard::DiagonalDistance(start, goal);
    m_Open.Reset(ring, startEstimate);
    Make(start, 0.0f, startEstimate, -1, startSlot);

    while (!m_Open.Empty())
    {
        const int32_t at = m_Open.Top();
        const Node& node = m_Nodes[static_cast<size_t>(at)];
        const Expanded current{node.position, node.costSoFar, node.slot};
        if (current.slot >= 0)
        {
            if (m_NodeOf[static_cast<size_t>(current.slot)] != at ||
                (m_Flags[static_cast<size_t>(current.slot)] & kListed) != kOpen)
            {
                m_Open.Pop();
                continue;
            }
            if (current.slot == goalSlot)
                return at;
        }
        m_Open.Pop();
        if (current.slot >= 0)
            m_Flags[static_cast<size_t>(current.slot)] ^= kOpen | kClosed;

        // Every node but the start's stands on a cell's whole point, where only the point itself is equal and
        // a step costs exactly what the distance gives it: 1 straight, 1.5 diagonally. A whole start does too,
        // and one inside the ring has every neighbour a slot.
        const bool onWholePoint = at != 0 || wholeStart;
        if (onWholePoint && layout.dense && (at != 0 || startInside))
        {
            ExpandCell(current, at, goal, mover, layout.width);
            continue;
        }
        const int32_t cx = static_cast<int32_t>(current.position.x);
        const int32_t cy = static_cast<int32_t>(current.position.y);
        for (int32_t i = cx - 1; i <= cx + 1; i++)
        {
            for (int32_t j = cy - 1; j <= cy + 1; j++)
            {
                const Vector2 neighbour(static_cast<float>(i), static_cast<float>(j));
                if (onWholePoint ? i == cx && j == cy : Vector2::Equal(neighbour, current.position))
                    continue;
                const int32_t slot = layout.SlotAt(i, j);
                if (slot < 0 || !Enterable(slot, mover))
                    continue;
                const float step = !onWholePoint        ? GridBoard::DiagonalDistance(current.position, neighbour)
                                   : i != cx && j != cy ? 1.5f
                                                        : 1.0f;
                const float newG = current.costSoFar + step;
                // A cheaper way to an open or closed cell replaces its node; the old one stays as a parent.
                const uint8_t listed = m_Flags[static_cast<size_t>(slot)] & kListed;
                if (listed == 0 || newG < m_CostOf[static_cast<size_t>(slot)])
                    Make(neighbour, newG, GridBoard::DiagonalDistance(neighbour, goal), at, slot);
            }
        }
    }
    return -1;
}

const std::vector<int32_t>& PathSearch::ChainTo(int32_t node)
{
    m_Chain.clear();
    for (int32_t at = node; at >= 0; at = m_Nodes[static_cast<size_t>(at)].parent)
        m_Chain.push_back(at);
    return m_Chain;
}

PathSearch& SharedSearch()
{
    static PathSearch search;
    return search;
}

// The shared search's chain from the goal back to the start, or none when the start is its own goal (the walk
// back would run past it) or the goal cannot be reached. A search run is appended to the log, if any.
const std::vector<int32_t>* SearchChain(GridBoard::CellTable* board, GridUnit* mover, Vector2 start, Vector2 goal,
                                        std::vector<GridBoard::SearchRecord>* log)
{
    if (Vector2::Equal(start, goal))
        return nullptr;
    if (log != nullptr)
        log->push_back(GridBoard::SearchRecord{mover, start, goal});
    PathSearch& search = SharedSearch();
    const int32_t found = search.Run(board, mover, start, goal);
    return found < 0 ? nullptr : &search.ChainTo(found);
}
} // namespace

float GridBoard::DiagonalDistance(Vector2 a, Vector2 b)
{
    const float dx = std::fabs(b.x - a.x);
    const float dy = std::fabs(b.y - a.y);
    return dx + dy - 0.5f * (dx > dy ? dy : dx);
}

int32_t GridBoard::ManhattanDistance(Vector2 a, Vector2 b)
{
    return static_cast<int32_t>(std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
}

void GridBoard::InsertByCost(NodeList* openList, GridPathNode* node)
{
    for (int32_t i = 0; i < openList->Count(); i++)
    {
        if ((*openList)[i]->total >= node->total)
        {
            openList->Insert(i, node);
            return;
        }
    }
    openList->Add(node);
}

GridBoard::NodeStack* GridBoard::FindPath(GridUnit* mover, Vector2 start, Vector2 goal)
{
    const std::vector<int32_t>* found = SearchChain(Instance()->cells, mover, start, goal, searchLog);
    if (found == nullptr)
        return pravix::NewObject<NodeStack>();

    // Each node links to its parent, so they are made from the start on; the path is pushed from the goal
    // back, so the first step ends on top, the start node staying out.
    const std::vector<int32_t>& chain = *found;
    PathSearch& search = SharedSearch();
    GridPathNode* last = nullptr;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
    {
        const PathSearch::Node& node = search.NodeAt(*at);
        last = pravix::NewObject<GridPathNode>(node.position.x, node.position.y, last, node.costSoFar, node.estimate);
    }
    NodeStack* path = pravix::NewObject<NodeStack>(static_cast<int32_t>(chain.size()) - 1);
    for (GridPathNode* node = last; node->parent != nullptr; node = node->parent)
        path->Add(node);
    return path;
}

GridBoard::NodeStack* GridBoard::FindPath(Vector2 start, Vector2 goal)
{
    return FindPath(nullptr, start, goal);
}

// The positions and the cost come straight from the search's nodes: the path's node objects would be made
// only to be read, and a turn's move cells ask this of every cell in reach.
GridBoard::PointStack* GridBoard::GetPathPoints(GridUnit* mover, Vector2 start, Vector2 goal)
{
    const std::vector<int32_t>* found = SearchChain(Instance()->cells, mover, start, goal, searchLog);
    if (found == nullptr)
        return pravix::NewObject<PointStack>(0);
    // The chain runs from the goal back to the start, the path's order without its start.
    const std::vector<int32_t>& chain = *found;
    PathSearch& search = SharedSearch();
    PointStack* points = pravix::NewObject<PointStack>(static_cast<int32_t>(chain.size()) - 1);
    for (size_t i = 0; i + 1 < chain.size(); i++)
        points->Add(search.NodeAt(chain[i]).position);
    return points;
}

bool GridBoard::IsReachableWithin(GridUnit* mover, Vector2 start, Vector2 goal, float limit)
{
    if (Vector2::Equal(start, goal))
        return true;
    const std::vector<int32_t>* found = SearchChain(Instance()->cells, mover, start, goal, searchLog);
    if (found == nullptr)
        return false;
    // Summed from the goal back, step by step, as the path's nodes would be.
    const std::vector<int32_t>& chain = *found;
    PathSearch& search = SharedSearch();
    float total = 0;
    for (size_t i = 0; i + 1 < chain.size(); i++)
        total += DiagonalDistance(search.NodeAt(chain[i]).position, search.NodeAt(chain[i + 1]).position);
    if (total > limit)
        return false;
    return chain.size() > 1;
}

bool GridBoard::IsReachableWithin(Vector2 start, Vector2 goal, float limit)
{
    return IsReachableWithin(nullptr, start, goal, limit);
}
} // namespace Game
