#pragma once
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/HashMapAllocator.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/KeywordBitSet.h"

class Shader;
struct SerializedProgram;

namespace Glintwork
{
// A keyword set with its hash, as the variant cache keys it.
struct VariantCacheKey
{
    KeywordBitSet bits;
    uint32_t hash = 0;

    static VariantCacheKey For(const KeywordBitSet& bits);
};

struct VariantCacheKeyHash
{
    size_t operator()(const VariantCacheKey& key) const { return key.hash; }
};

struct VariantCacheKeyEqual
{
    bool operator()(const VariantCacheKey& a, const VariantCacheKey& b) const { return a.bits == b.bits; }
};

// 32-bit cut of the keyword set's 64-bit hash.
uint32_t HashKeywordSet(const KeywordBitSet& bits);
// popcount(variant & requested) - 16 * popcount(variant & ~requested).
int32_t ScoreVariant(const KeywordBitSet& requested, const KeywordBitSet& variant);

enum FindSubProgramStatus : int32_t
{
    kFindSubProgramFound = 0,
    // The chosen variant's GPU program does not run here; the returned sub-program must not draw.
    kFindSubProgramUnsupported = 2,
};

// The compiled variants of one pass stage, one sub-program per keyword set it was built for, and the
// cache of which variant answers which requested set. Shared by reference count between the passes that
// hold it. Variants and keys change only on the thread that renders, and only while rendering does not
// run as jobs; the cache and the unsupported keys carry locks of their own so that render jobs may look
// variants up at the same time.
class Program : public ThreadSharedObject
{
public:
    using VariantCache =
        google::dense_hash_map<VariantCacheKey, SubProgram*, VariantCacheKeyHash, VariantCacheKeyEqual,
                               HashMapAllocator<std::pair<const VariantCacheKey, SubProgram*>, kMemSTL>>;

    // Placed in shader memory; the last DropReference frees it.
    static Program* Create(size_t reserveCount, int32_t stage);
    // The sub-programs that load, in order; the first one's GPU program is created at once.
    static Program* BuildFromSerialized(const SerializedProgram& serialized, int32_t stage, int32_t gpuProgramId,
                                        SubProgram::PropertyIds* passPropertyIds, const Shader* shader);

    void Release() { DropReference(kMemShader); }

    // Takes ownership. A sub-program whose GPU program exists and does not run is dropped and its key
    // remembered as unsupported.
    void AddSubProgram(SubProgram* sub);
    // The best variant for the requested set, cached; see FindSubProgramStatus. outVariantKey may be null.
    SubProgram* FindSubProgram(const KeywordBitSet& requested, KeywordBitSet* outVariantKey,
                               FindSubProgramStatus* status);
    // Best by score among the variants not known to be unsupported; ties keep the earlier one.
    SubProgram* SelectVariant(const KeywordBitSet& requested) const;
    void AddUnsupportedKey(const KeywordBitSet& key);
    bool HasVariantIn(const dynamic_array<KeywordBitSet>& keys) const;
    // Destroys every variant whose key is in keys and empties the cache.
    void RemoveVariantsIn(const dynamic_array<KeywordBitSet>& keys);
    // Appends the unsupported keys, under their lock.
    void CopyUnsupportedKeysTo(dynamic_array<KeywordBitSet>& out) const;

    size_t GetSubProgramCount() const { return m_SubPrograms.size(); }
    SubProgram* GetSubProgram(size_t index) const { return m_SubPrograms[index]; }
    const dynamic_array<KeywordBitSet>& GetVariantKeys() const { return m_VariantKeys; }
    size_t GetCachedVariantCount() const;
    int32_t GetProgramId() const { return m_ProgramId; }
    void SetProgramId(int32_t id) { m_ProgramId = id; }
    int32_t GetStage() const { return m_Stage; }
    bool IsFilled() const { return m_Filled; }
    bool HasShadowVariants() const { return m_HasShadowVariants; }
    void SetHasShadowVariants(bool value) { m_HasShadowVariants = value; }

private:
    Program(size_t reserveCount, int32_t stage);
    ~Program() override;

    dynamic_array<SubProgram*> m_SubPrograms{kMemDynamicArray};
    dynamic_array<KeywordBitSet> m_VariantKeys{kMemDynamicArray};
    VariantCache m_Cache;
    mutable ReadWriteSpinLock m_CacheLock;
    dynamic_array<KeywordBitSet> m_UnsupportedKeys{kMemDynamicArray};
    mutable ReadWriteSpinLock m_UnsupportedLock;
    int32_t m_ProgramId = -1;
    int32_t m_Stage;
    bool m_Filled = false;
    bool m_HasShadowVariants = false;
};
} // namespace Glintwork
