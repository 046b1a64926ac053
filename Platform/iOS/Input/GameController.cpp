#include "Platform/iOS/Input/GameController.h"

#include <algorithm>

namespace ios
{
namespace gamecontrollerdetail
{
std::vector<std::shared_ptr<GameController>>& ConnectedControllers()
{
    static std::vector<std::shared_ptr<GameController>> controllers;
    return controllers;
}
} // namespace gamecontrollerdetail

Gamepad* GameController::BasicControls()
{
    if (extendedGamepad)
        return &*extendedGamepad;
    return gamepad ? &*gamepad : nullptr;
}

const std::vector<std::shared_ptr<GameController>>& GameController::Controllers()
{
    return gamecontrollerdetail::ConnectedControllers();
}

void GameController::Connect(std::shared_ptr<GameController> controller)
{
    gamecontrollerdetail::ConnectedControllers().push_back(std::move(controller));
}

void GameController::Disconnect(const GameController* controller)
{
    auto& controllers = gamecontrollerdetail::ConnectedControllers();
    controllers.erase(std::remove_if(controllers.begin(), controllers.end(),
                                     [controller](const std::shared_ptr<GameController>& c)
                                     { return c.get() == controller; }),
                      controllers.end());
}

void GameController::DisconnectAll()
{
    gamecontrollerdetail::ConnectedControllers().clear();
}

void GameController::PressPause()
{
    if (controllerPausedHandler)
        controllerPausedHandler(*this);
}
} // namespace ios
