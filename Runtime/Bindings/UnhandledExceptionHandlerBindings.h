#pragma once

// The native end of an unhandled managed exception: on the main thread the process ends at once
// (abnormal termination); any other thread returns, leaving the runtime to carry on.
void UnhandledExceptionHandlerNativeUnhandledExceptionHandler();
