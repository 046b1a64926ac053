#pragma once
#include <cstddef>
#include <cstdint>

namespace kinetra
{
// The 155 curve names that give a clip's anonymous curves a human meaning, in the order that is the
// meaning of the indices everywhere in a clip constant: motion 0-6, root 7-13, the four goals from
// 14, the body muscles from 42, the fingers from 94 and the translation degrees of freedom from 134.
inline constexpr size_t kHumanCurveCount = 155;
// Indices up to here are the motion and root curves, which generic clips have too.
inline constexpr int32_t kLastRootCurveIndex = 13;

// Builds the names and their CRC-32 lookup once, at the animation module's start-up.
void BuildHumanCurveNameTable();
// Empty before the table is built.
const char* GetHumanCurveName(size_t index);
// The curve whose name hashes to crc, or -1.
int32_t GetHumanCurveIndex(uint32_t crc);
} // namespace kinetra
