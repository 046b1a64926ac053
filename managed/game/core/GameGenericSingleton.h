#pragma once

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Monitor.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/SingletonResourceTag.h"
#include "managed/game/core/TextJoin.h"

namespace Game
{
// The base of behaviours the game wants exactly one live instance of, T being the derived class itself.
// The instance is the first loaded T, else a clone of the prefab T's SingletonResourceTag names, else a
// bare game object made for it. Derived classes call EnforceSingleInstance in their set-up and go on only
// when it answers true. The statics exist once per T; main thread, under a per-type re-entrant lock.
template <class T> class GameGenericSingleton : public TessalyEngine::PravixBehaviour
{
public:
    GameGenericSingleton() = default;
    explicit GameGenericSingleton(pravix::NoInitTag tag) : TessalyEngine::PravixBehaviour(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<GameGenericSingleton, TessalyEngine::PravixBehaviour>("Game.dll", "Game",
                                                                                         "GameGenericSingleton`1");
    }
    static void Describe(pravix::ClassBuilder<GameGenericSingleton>& c) { c.template GenericInstanceOf<T>(); }

    static T* Instance()
    {
        InitializeStatics();
        return GetInstance();
    }

    // Destroys the other loaded T objects' game objects, then answers whether this is the instance.
    bool EnforceSingleInstance()
    {
        DestroyDuplicates();
        return GetInstanceID() == Instance()->GetInstanceID();
    }

    // The next look-up searches again; the reference itself stays.
    void ClearHeldMark() { s_Held = false; }

private:
    static void InitializeStatics()
    {
        if (!s_LockObject)
            s_LockObject = pravix::New<pravix::Object>();
    }

    static pravix::String* TypeText() { return TessalyEngine::Object::RuntimeTypeOf<T>()->ToString(); }

    static void CreateInstance()
    {
        auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>();
        gameObject->SetName(TypeText());
        TessalyEngine::Debug::WriteInfo(pravix::String::Concat(
            pravix::Literal<"Created the single instance on a new game object: ">(), gameObject->GetName()));
        s_Instance = gameObject->AddComponent<T>();
        s_Held = true;
    }

    static SingletonResourceTag* FindTag()
    {
        pravix::Array<pravix::Ref<pravix::Object>>* tags =
            TessalyEngine::Object::RuntimeTypeOf<T>()->GetCustomAttributes(true);
        for (int32_t i = 0; tags != nullptr && i < tags->Length(); i++)
            if (auto* tag = pravix::As<SingletonResourceTag>(tags->Data()[i].Get()))
                return tag;
        return nullptr;
    }

    static void MakeFromTag(SingletonResourceTag* tag)
    {
        pravix::String* path = tag->path.Get();
        auto* prefab = TessalyEngine::Resources::Load<TessalyEngine::GameObject>(path);
        TessalyEngine::GameObject* clone =
            TessalyEngine::Object::IsAlive(prefab) ? TessalyEngine::Object::Instantiate(prefab) : nullptr;
        if (!TessalyEngine::Object::IsAlive(clone))
        {
            TessalyEngine::Debug::WriteError(JoinTexts({pravix::Literal<"No prefab could be loaded from \"">(), path,
                                                        pravix::Literal<"\" for the single instance of ">(), TypeText(),
                                                        pravix::Literal<"; making a bare one.">()}));
            CreateInstance();
            return;
        }
        clone->SetName(path);
        T* component = clone->GetComponent<T>();
        if (!TessalyEngine::Object::IsAlive(component))
        {
            TessalyEngine::Debug::WriteWarning(
                JoinTexts({pravix::Literal<"The prefab of ">(), TypeText(), pravix::Literal<" at \"">(), path,
                           pravix::Literal<"\" lacks the component; adding it.">()}));
            component = clone->AddComponent<T>();
        }
        s_Instance = component;
        s_Held = true;
    }

    static T* GetInstance()
    {
        pravix::MonitorLock lock(s_LockObject.Get());
        // A held instance that has been destroyed since (its scene unloaded) counts as none.
        if (s_Held && TessalyEngine::Object::IsAlive(s_Instance.Get()))
            return s_Instance.Get();
        s_Held = false;
        pravix::Array<pravix::Ref<T>>* found = TessalyEngine::Object::FindAllOfType<T>();
        if (found != nullptr && found->Length() > 0)
        {
            s_Instance = found->Data()[0];
            s_Held = true;
            if (found->Length() > 1)
            {
                TessalyEngine::Debug::WriteWarning(
                    JoinTexts({pravix::Literal<"More than one loaded object of type ">(), TypeText(),
                               pravix::Literal<"; keeping the first, destroying the others.">()}));
                for (int32_t i = 1; i < found->Length(); i++)
                    TessalyEngine::Object::DestroyImmediate(found->Data()[i]->GetGameObject());
            }
            return s_Instance.Get();
        }
        if (SingletonResourceTag* tag = FindTag())
            MakeFromTag(tag);
        else
            CreateInstance();
        return s_Instance.Get();
    }

    static void DestroyDuplicates()
    {
        InitializeStatics();
        pravix::MonitorLock lock(s_LockObject.Get());
        if (!s_Held || !TessalyEngine::Object::IsAlive(s_Instance.Get()))
            return;
        const int32_t kept = s_Instance->GetInstanceID();
        pravix::Array<pravix::Ref<T>>* found = TessalyEngine::Object::FindAllOfType<T>();
        for (int32_t i = 0; found != nullptr && i < found->Length(); i++)
            if (found->Data()[i]->GetInstanceID() != kept)
                TessalyEngine::Object::DestroyImmediate(found->Data()[i]->GetGameObject());
    }

    static inline pravix::Ref<T> s_Instance;
    static inline bool s_Held = false;
    static inline pravix::Ref<pravix::Object> s_LockObject;
};
} // namespace Game
