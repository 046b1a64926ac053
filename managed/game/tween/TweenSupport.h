#pragma once
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector3.h"

// Helpers the tween library's sources share: reading a table's values and finding what a colour tween
// drives.
namespace Game::tweensupport
{
// The ease code the colour, audio and value launchers add when a table names none.
constexpr int32_t kLinearEaseCode = 21;

// The value under the key, when there is one.
template <class T> bool TryRead(pravix::Hashtable* args, pravix::String* key, T& value)
{
    pravix::Object* boxed = args->GetItem(key);
    if (boxed == nullptr)
        return false;
    value = pravix::Unbox<T>(boxed);
    return true;
}

inline bool BoolOr(pravix::Hashtable* args, pravix::String* key, bool fallback)
{
    TryRead(args, key, fallback);
    return fallback;
}

template <class T> T* LiveComponent(TessalyEngine::GameObject* target)
{
    T* component = target->GetComponent<T>();
    return TessalyEngine::Object::IsAlive(component) ? component : nullptr;
}

// The axis keys present in the table over the given vector, one by one.
TessalyEngine::Vector3 AxisKeysOver(pravix::Hashtable* args, TessalyEngine::Vector3 over);
// The colour under Colour, or else the channel keys present in the table over the given colour.
TessalyEngine::Color ColourKeysOver(pravix::Hashtable* args, TessalyEngine::Color over);

// The audio source under AudioSource (which must be one), else the object's own; null without either.
TessalyEngine::AudioSource* AudioSourceFor(pravix::Hashtable* args, TessalyEngine::GameObject* target);

// The first colour holder's colour: a screen texture's, the main colour of the renderer's material, a
// light's; transparent black and false without one.
bool ReadColourHolder(TessalyEngine::GameObject* target, TessalyEngine::Color& colour);
// Writes the first colour holder's colour; nothing without one.
void WriteColourHolder(TessalyEngine::GameObject* target, TessalyEngine::Color colour);
} // namespace Game::tweensupport
