#include "Classes/Services/ShellServices.h"

#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterInternalCalls.h"
#include "Classes/Services/NotificationInternalCalls.h"
#include "Classes/Services/TessalyWWWConnectionDelegate.h"

void RegisterShellServices()
{
    RegisterShellWWWConnections();
    RegisterGameCenterInternalCalls();
    RegisterNotificationInternalCalls();
    RegisterGameCenterPlayerLoopStep();
}
