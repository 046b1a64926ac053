#pragma once
#include <cstdint>

class Playable;

// The weighted depth-first walk from a root: a node is visited when the product of the weights on its
// path is positive; with visit-playing set, playing inputs behind zero weights are still walked (and
// hashed) though not visited. The hash of the walked connections changes whenever one is made or
// removed, so a player sees topology changes without comparing graphs.
class PlayableTraverser
{
public:
    using VisitOperation = void (*)(Playable& node, Playable* parent, float weight, void* context);

    PlayableTraverser(VisitOperation visit, void* context, bool visitPlaying)
        : m_Visit(visit), m_Context(context), m_VisitPlaying(visitPlaying)
    {
    }

    void Traverse(Playable* root) { Visit(root, nullptr, 1.0f); }
    uint64_t GetTopologyHash() const { return m_TopologyHash; }
    // Whether every node the last walk reached may be visited off the main thread.
    bool IsThreadSafe() const { return m_ThreadSafe; }

private:
    void Visit(Playable* node, Playable* parent, float weight);

    VisitOperation m_Visit;
    void* m_Context;
    bool m_VisitPlaying;
    uint64_t m_TopologyHash = 0;
    bool m_ThreadSafe = true;
};
