#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"

// A test binary's start-up as the player's: the modules the binary links, the given test classes'
// registrations, then the class numbering, the message registry, the game-manager table and the classes'
// static initialisers.
class RegisteredClassesEnvironment : public testing::Environment
{
public:
    explicit RegisteredClassesEnvironment(std::initializer_list<void (*)()> testRegistrations = {})
        : m_Registrations(testRegistrations)
    {
    }

    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        if (m_Started)
            return;
        m_Started = true;
        StartLinkedModules();
        for (void (*registration)() : m_Registrations)
            registration();
        TypeRegistry& registry = GetTypeRegistry();
        registry.InitializeAllTypes();
        GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
        InitGameManagerTypes();
        registry.CallStaticInitializers();
    }

private:
    std::vector<void (*)()> m_Registrations;
    bool m_Started = false;
};
