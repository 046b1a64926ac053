#include "Runtime/Animation/Director/PlayableTraverser.h"

#include <bit>

#include "Runtime/Animation/Director/Playable.h"

void PlayableTraverser::Visit(Playable* node, Playable* parent, float weight)
{
    if (node == nullptr)
        return;
    if (parent == nullptr)
    {
        m_TopologyHash = 0;
        m_ThreadSafe = true;
    }
    if (m_ThreadSafe && !node->IsThreadSafe())
        m_ThreadSafe = false;
    if (weight > 0)
        m_Visit(*node, parent, weight, m_Context);
    for (int k = 0; k < node->GetInputCount(); ++k)
    {
        const PlayablePort& input = node->GetInput(k);
        const uint64_t address = reinterpret_cast<uintptr_t>(input.m_Node);
        m_TopologyHash ^= std::rotl(address * 0x106689D45497FDB5ull, (k + 1) % 64);
        if (input.m_Node == nullptr)
            continue;
        const bool walkPlaying = m_VisitPlaying && input.m_Node->GetPlayState() == kPlayStatePlaying;
        if (walkPlaying || input.m_Weight > 0)
            Visit(input.m_Node, node, input.m_Weight * weight);
    }
}
