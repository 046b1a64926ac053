#pragma once
#include <cstdint>

struct DirectorGraph;
class DirectorGraphPlayer;
class Playable;

// One binding of a scheduled graph, as a stage visits it.
struct StageEntry
{
    DirectorGraph* graph;
    DirectorGraphPlayer* player;
    int32_t outputPort;
    Playable* root;
    uint64_t topologyHash;
    // The hash the stage's visit saw: a worker's visit only records it, and the main thread acts on a
    // change once the visits are done, since the players' rebinding is main-thread work.
    uint64_t visitedTopologyHash = 0;
};
