#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
// Whether the vectors agree to the tolerance in every component; a failure shows both.
inline testing::AssertionResult Near(TessalyEngine::Vector3 actual, TessalyEngine::Vector3 expected,
                                     float tolerance = 1e-3f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Whether the colours agree to 1e-4 in every channel; a failure shows both.
inline testing::AssertionResult Near(TessalyEngine::Color actual, TessalyEngine::Color expected)
{
    const float tolerance = 1e-4f;
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                       << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                       << expected.a << ")";
}

// What a tween's callbacks saw: each call's game time and, for updates, the value handed over.
struct TweenTrace
{
    struct Call
    {
        std::string callback;
        float time;
        float value;
    };
    std::vector<Call> calls;
    // At the last completion: the tables registered and the tween components on this object.
    TessalyEngine::GameObject* watched = nullptr;
    int32_t registeredAtCompletion = -1;
    int32_t componentsAtCompletion = -1;

    std::vector<Call> Of(const char* callback) const
    {
        std::vector<Call> found;
        for (const Call& call : calls)
        {
            if (call.callback == callback)
                found.push_back(call);
        }
        return found;
    }
};

// Tweens on objects of their own in the game test world, with the registry emptied before each test.
class TweenTest : public testing::Test
{
protected:
    TweenTest() { TweenEngine::GetRegistry()->Clear(); }

    static pravix::Hashtable* Args(std::initializer_list<pravix::Object*> elements)
    {
        auto* array = pravix::Array<pravix::Ref<pravix::Object>>::New(static_cast<int64_t>(elements.size()));
        int32_t i = 0;
        for (pravix::Object* element : elements)
            array->Data()[i++] = element;
        return TweenEngine::MakeArgs(array);
    }
    static pravix::Object* Num(float value) { return pravix::BoxValue(value); }
    static pravix::Object* Vec(float x, float y, float z) { return pravix::BoxValue(TessalyEngine::Vector3(x, y, z)); }

    TessalyEngine::GameObject* Make(const char* name)
    {
        return pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    }

    // Adds the three callbacks of a trace to the table; updates record the float they are handed.
    void Trace(pravix::Hashtable* args, TweenTrace* trace)
    {
        using Callback = pravix::Delegate<void(pravix::Object*)>;
        args->SetItem(TweenText::OnStart(),
                      Callback::Create(
                          [trace](pravix::Object*) {
                              trace->calls.push_back({"start", TessalyEngine::Time::GetTime(), 0.0f});
                          }));
        args->SetItem(TweenText::OnUpdate(),
                      Callback::Create(
                          [trace](pravix::Object* value)
                          {
                              const float v = value != nullptr && value->GetClass() == pravix::ClassOf<float>()
                                                  ? pravix::Unbox<float>(value)
                                                  : 0.0f;
                              trace->calls.push_back({"update", TessalyEngine::Time::GetTime(), v});
                          }));
        args->SetItem(TweenText::OnComplete(),
                      Callback::Create(
                          [trace](pravix::Object*)
                          {
                              trace->calls.push_back({"complete", TessalyEngine::Time::GetTime(), 0.0f});
                              trace->registeredAtCompletion = TweenEngine::GetRegistry()->Count();
                              if (trace->watched != nullptr)
                                  trace->componentsAtCompletion =
                                      trace->watched->CollectComponents<TweenEngine>()->Length();
                          }));
    }

    int32_t TweensOn(TessalyEngine::GameObject* object) { return object->CollectComponents<TweenEngine>()->Length(); }

    GameTestWorld world;
};
} // namespace Game
