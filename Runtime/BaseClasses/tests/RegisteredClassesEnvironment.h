#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"

// A test binary's start-up as the player's: the modules the binary links, the given test classes'
// registrations, then the object layer's start-up (numbering, messages, manager types, the static and
// post initialisers, the message support matrix).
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
        StartRegisteredClasses();
    }

private:
    std::vector<void (*)()> m_Registrations;
    bool m_Started = false;
};
