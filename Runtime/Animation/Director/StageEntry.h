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
};
