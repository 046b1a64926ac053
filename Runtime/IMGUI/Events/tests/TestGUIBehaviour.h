#pragma once
#include <functional>
#include <string>

#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/IMGUI/Events/GUIBehaviourNode.h"
#include "Runtime/IMGUI/Events/InputEvent.h"

// A behaviour whose OnGUI runs the test's handler; the tests link its node themselves, as registration
// with the managers would.
class TestGUIBehaviour : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(TestGUIBehaviour)

public:
    TestGUIBehaviour(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    void RegisterWithManagers() override {}
    void UnregisterFromManagers() override { node.Unlink(); }
    void CleanupBeforeDestroy() override
    {
        node.Unlink();
        Behaviour::CleanupBeforeDestroy();
    }

    static TestGUIBehaviour* Create();

    GUIBehaviourNode node{this, &TestGUIBehaviour::OnGUI};
    std::function<void(TestGUIBehaviour&, InputEvent&)> handler;

private:
    static void OnGUI(GUIBehaviourNode& node, InputEvent& event);
};
