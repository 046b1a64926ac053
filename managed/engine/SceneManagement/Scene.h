#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine::SceneManagement
{
// TessalyEngine.SceneManagement.LoadSceneMode: any value but additive loads as single.
enum LoadSceneMode : int32_t
{
    kLoadSceneModeSingle = 0,
    kLoadSceneModeAdditive = 1,
};

// TessalyEngine.SceneManagement.Scene: a loaded scene by its handle in the scene manager; 0 is none.
struct Scene
{
    PRAVIX_VALUE_TYPE(Scene)

    PRAVIX_FIELD(m_Handle, pravix::kFieldPrivate, int32_t) = 0;

    int32_t GetHandle() const { return m_Handle; }
    // Null when the scene manager has no scene of the handle.
    pravix::String* GetName() const;
    int32_t GetHashCode() const { return m_Handle; }
    // Only another boxed scene of the same handle is equal.
    bool EqualsObject(pravix::Object* other) const;
    bool Equals(Scene other) const { return m_Handle == other.m_Handle; }
};
static_assert(std::is_standard_layout_v<Scene> && sizeof(Scene) == 4 && offsetof(Scene, m_Handle) == 0);
} // namespace TessalyEngine::SceneManagement

PRAVIX_ENUM(TessalyEngine::SceneManagement::LoadSceneMode)
