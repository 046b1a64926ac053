#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace Game
{
// The equality a list's searches use. Vectors and colours compare every component exactly (not the
// engine's approximate vector test), and NaN matches NaN so that a stored NaN can be found again.
template <class T> struct GameGenericListEquality
{
    static bool Equal(const T& element, const T& sought) { return element == sought; }
};

// NaN is the one value unequal to itself: the test without <cmath>, which every list's includer would parse.
inline bool GameListComponentEqual(float a, float b)
{
    return a == b || (a != a && b != b);
}

template <> struct GameGenericListEquality<float>
{
    static bool Equal(float element, float sought) { return GameListComponentEqual(element, sought); }
};

template <> struct GameGenericListEquality<TessalyEngine::Vector2>
{
    static bool Equal(const TessalyEngine::Vector2& a, const TessalyEngine::Vector2& b)
    {
        return GameListComponentEqual(a.x, b.x) && GameListComponentEqual(a.y, b.y);
    }
};

template <> struct GameGenericListEquality<TessalyEngine::Vector3>
{
    static bool Equal(const TessalyEngine::Vector3& a, const TessalyEngine::Vector3& b)
    {
        return GameListComponentEqual(a.x, b.x) && GameListComponentEqual(a.y, b.y) && GameListComponentEqual(a.z, b.z);
    }
};

template <> struct GameGenericListEquality<TessalyEngine::Vector4>
{
    static bool Equal(const TessalyEngine::Vector4& a, const TessalyEngine::Vector4& b)
    {
        return GameListComponentEqual(a.x, b.x) && GameListComponentEqual(a.y, b.y) &&
               GameListComponentEqual(a.z, b.z) && GameListComponentEqual(a.w, b.w);
    }
};

template <> struct GameGenericListEquality<TessalyEngine::Color>
{
    static bool Equal(const TessalyEngine::Color& a, const TessalyEngine::Color& b)
    {
        return GameListComponentEqual(a.r, b.r) && GameListComponentEqual(a.g, b.g) &&
               GameListComponentEqual(a.b, b.b) && GameListComponentEqual(a.a, b.a);
    }
};

template <> struct GameGenericListEquality<TessalyEngine::Color32>
{
    static bool Equal(const TessalyEngine::Color32& a, const TessalyEngine::Color32& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

// A reference list asks the element itself; an absent element met before a match raises.
template <class U> struct GameGenericListEquality<pravix::Ref<U>>
{
    static bool Equal(const pravix::Ref<U>& element, const pravix::Ref<U>& sought)
    {
        return element->Equals(sought.Get());
    }
    // Removal's default equality, null-safe on both sides.
    static bool DefaultEqual(const pravix::Ref<U>& element, const pravix::Ref<U>& sought)
    {
        if (element.Get() == nullptr || sought.Get() == nullptr)
            return element.Get() == sought.Get();
        return element->Equals(sought.Get());
    }
};

template <class T> bool GameListDefaultEqual(const T& element, const T& sought)
{
    if constexpr (requires { GameGenericListEquality<T>::DefaultEqual(element, sought); })
        return GameGenericListEquality<T>::DefaultEqual(element, sought);
    else
        return GameGenericListEquality<T>::Equal(element, sought);
}
} // namespace Game
