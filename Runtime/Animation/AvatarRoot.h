#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Animation/Kinetra/Skeleton.h"

class Transform;

// The transform at or below top whose hierarchy matches the avatar skeleton best: with a transform
// hierarchy the skeleton's path ids are matched below each candidate, otherwise a candidate's direct
// children's names against the skeleton's name hashes. The first best wins; none when nothing matches.
Transform* FindBestMatchingRoot(const kinetra::skeleton::Skeleton& skeleton, std::span<const uint32_t> nameHashes,
                                Transform& top, bool hasTransformHierarchy);
