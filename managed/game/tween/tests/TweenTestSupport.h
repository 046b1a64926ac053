#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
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
