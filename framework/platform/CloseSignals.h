#pragma once

// SIGINT and SIGTERM ask the application to close exactly as the window's close button does:
// the handler only sets a flag, and the window system's message dispatch turns it into a
// Close message for the main window.

namespace Vexo
{

// Installs the handlers (once per process; later calls do nothing).
void InstallCloseSignalHandlers();

// True once for each received signal burst; clears the flag.
bool TakeCloseSignal();

} // namespace Vexo
