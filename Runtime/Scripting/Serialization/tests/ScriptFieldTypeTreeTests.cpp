#include <gtest/gtest.h>

#include <string>

#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"

namespace
{
using namespace objecttransfertests;
using ScriptFieldTypeTrees = ScriptFieldTest;

// The script data schema of Game.Inventory, after the component's own fields: names, types, sizes,
// versions and meta flags (0x100 bool, 0x4000 align after, 0x8000 a child aligns, 0x200000 vector, 1 on
// reference IDs and a string's characters).
const char* const kInventorySchema = R"(  flag (UInt8) size=1 index=12 flags=0x4100
  small (SInt16) size=2 index=13 flags=0x4000
  ratio (float) size=4 index=14 flags=0x0
  precise (double) size=8 index=15 flags=0x0
  title (string) size=-1 index=16 flags=0x8000
    Array (Array) size=-1 index=17 array flags=0x4001
      size (int) size=4 index=18 flags=0x1
      data (char) size=1 index=19 flags=0x1
  counts (vector) size=-1 index=20 flags=0x0
    Array (Array) size=-1 index=21 array flags=0x0
      size (int) size=4 index=22 flags=0x0
      data (int) size=4 index=23 flags=0x0
  queue (vector) size=-1 index=24 flags=0x0
    Array (Array) size=-1 index=25 array flags=0x0
      size (int) size=4 index=26 flags=0x0
      data (int) size=4 index=27 flags=0x0
  names (vector) size=-1 index=28 flags=0x8000
    Array (Array) size=-1 index=29 array flags=0x8000
      size (int) size=4 index=30 flags=0x0
      data (string) size=-1 index=31 flags=0x8000
        Array (Array) size=-1 index=32 array flags=0x4001
          size (int) size=4 index=33 flags=0x1
          data (char) size=1 index=34 flags=0x1
  bytes (vector) size=-1 index=35 flags=0xc000
    Array (Array) size=-1 index=36 array flags=0x4000
      size (int) size=4 index=37 flags=0x0
      data (UInt8) size=1 index=38 flags=0x0
  position (Vector3f) size=12 index=39 flags=0x200000
    x (float) size=4 index=40 flags=0x200000
    y (float) size=4 index=41 flags=0x200000
    z (float) size=4 index=42 flags=0x200000
  tint (ColorRGBA) size=4 index=43 version=2 flags=0x0
    rgba (unsigned int) size=4 index=44 flags=0x1
  pose (Matrix4x4f) size=64 index=45 flags=0x0
    e00 (float) size=4 index=46 flags=0x0
    e01 (float) size=4 index=47 flags=0x0
    e02 (float) size=4 index=48 flags=0x0
    e03 (float) size=4 index=49 flags=0x0
    e10 (float) size=4 index=50 flags=0x0
    e11 (float) size=4 index=51 flags=0x0
    e12 (float) size=4 index=52 flags=0x0
    e13 (float) size=4 index=53 flags=0x0
    e20 (float) size=4 index=54 flags=0x0
    e21 (float) size=4 index=55 flags=0x0
    e22 (float) size=4 index=56 flags=0x0
    e23 (float) size=4 index=57 flags=0x0
    e30 (float) size=4 index=58 flags=0x0
    e31 (float) size=4 index=59 flags=0x0
    e32 (float) size=4 index=60 flags=0x0
    e33 (float) size=4 index=61 flags=0x0
  layers (BitField) size=4 index=62 version=2 flags=0x0
    m_Bits (unsigned int) size=4 index=63 flags=0x400001
  mood (UInt8) size=1 index=64 flags=0x4000
  cell (Cell) size=8 index=65 flags=0x0
    x (int) size=4 index=66 flags=0x0
    weight (float) size=4 index=67 flags=0x0
  cells (Cell) size=-1 index=68 flags=0x0
    Array (Array) size=-1 index=69 array flags=0x0
      size (int) size=4 index=70 flags=0x0
      data (Cell) size=8 index=71 flags=0x0
        x (int) size=4 index=72 flags=0x0
        weight (float) size=4 index=73 flags=0x0
  spot (Spot) size=5 index=74 flags=0x8000
    row (int) size=4 index=75 flags=0x0
    lit (UInt8) size=1 index=76 flags=0x4000
  target (PPtr<$Transform>) size=12 index=77 flags=0x0
    m_FileID (int) size=4 index=78 flags=0x1
    m_PathID (SInt64) size=8 index=79 flags=0x1
  targets (vector) size=-1 index=80 flags=0x0
    Array (Array) size=-1 index=81 array flags=0x0
      size (int) size=4 index=82 flags=0x0
      data (PPtr<$Transform>) size=12 index=83 flags=0x0
        m_FileID (int) size=4 index=84 flags=0x1
        m_PathID (SInt64) size=8 index=85 flags=0x1
  curve (AnimationCurve) size=-1 index=86 version=2 flags=0x0
    m_Curve (vector) size=-1 index=87 flags=0x1
      Array (Array) size=-1 index=88 array flags=0x1
        size (int) size=4 index=89 flags=0x1
        data (Keyframe) size=16 index=90 version=2 flags=0x1
          time (float) size=4 index=91 flags=0x1
          value (float) size=4 index=92 flags=0x1
          inSlope (float) size=4 index=93 flags=0x1
          outSlope (float) size=4 index=94 flags=0x1
    m_PreInfinity (int) size=4 index=95 flags=0x1
    m_PostInfinity (int) size=4 index=96 flags=0x1
    m_RotationOrder (int) size=4 index=97 flags=0x1
  kept (int) size=4 index=98 flags=0x0
)";

TEST_F(ScriptFieldTypeTrees, AScriptClassDescribesItsFieldsAsTheSchemaSays)
{
    ExpectWideFieldRefused();
    PravixBehaviour& behaviour = NewScriptBehaviour("Inventory");
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(behaviour, tree, 0);
    const std::string dump = Dump(tree);
    const size_t scriptFields = dump.find("  flag (UInt8)");
    ASSERT_NE(std::string::npos, scriptFields);
    EXPECT_EQ(kInventorySchema, dump.substr(scriptFields));
    // Describing the class leaves its null nested class field with an instance.
    EXPECT_TRUE(Script<Game::Inventory>(behaviour).cell);
}
} // namespace
