// One director stage over 1,000 graphs of native nodes (a mixer with three inputs each) on 1 and 8
// workers, against a plain loop that calls the same nodes' PrepareFrame in a row on one thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Core/Jobs/JobSystem.h"

namespace directorbench
{
constexpr int kGraphCount = 1000;

// Does a little arithmetic per visit, as a native node reading its clock would.
class ClockNode : public Playable
{
public:
    explicit ClockNode(PlayablePools& pools) : Playable(pools, kGenericMixerPlayableKind) {}
    void PrepareFrame(const FrameData& frame, Playable*) override { m_Local += frame.time - frame.previousTime; }
    double GetTime() const override { return m_Local; }

private:
    double m_Local = 0;
};

struct Graphs
{
    DirectorManager director;
    DirectorGraphPlayer player;
    std::vector<std::unique_ptr<ClockNode>> nodes;

    Graphs()
    {
        for (int g = 0; g < kGraphCount; ++g)
        {
            nodes.push_back(std::make_unique<ClockNode>(director.GetPools()));
            Playable* mixer = nodes.back().get();
            for (int i = 0; i < 3; ++i)
            {
                nodes.push_back(std::make_unique<ClockNode>(director.GetPools()));
                Playable::Connect(nodes.back().get(), mixer, 0, -1);
            }
            DirectorGraph* graph = director.CreateGraph(kDirectorTimeScaled);
            graph->stage = kDirectorBeforeAnimationStage;
            director.Bind(*graph, mixer, &player, -1);
            director.Register(*graph);
        }
    }
    ~Graphs()
    {
        // The nodes hand their ports back to the director's pools.
        nodes.clear();
    }
};

void BM_DirectorStage(benchmark::State& state)
{
    CreateWorkerJobQueue("Director Bench Jobs", "Director Worker", int(state.range(0)));
    {
        Graphs graphs;
        for (auto _ : state)
        {
            graphs.director.PrepareStep(0.016, 0.016, 1.0f);
            graphs.director.StageStep(kDirectorBeforeAnimationStage);
        }
        benchmark::DoNotOptimize(graphs.nodes[0]->GetTime());
    }
    StopJobSystem();
    state.SetItemsProcessed(int64_t(state.iterations()) * kGraphCount);
}
BENCHMARK(BM_DirectorStage)->Arg(1)->Arg(8)->UseRealTime();

void BM_PlainNodeLoop(benchmark::State& state)
{
    Graphs graphs;
    FrameData frame;
    for (auto _ : state)
    {
        frame.previousTime = frame.time;
        frame.time += 0.016;
        for (const std::unique_ptr<ClockNode>& node : graphs.nodes)
            static_cast<Playable&>(*node).PrepareFrame(frame, nullptr);
    }
    benchmark::DoNotOptimize(graphs.nodes[0]->GetTime());
    state.SetItemsProcessed(int64_t(state.iterations()) * kGraphCount);
}
BENCHMARK(BM_PlainNodeLoop)->UseRealTime();
} // namespace directorbench
