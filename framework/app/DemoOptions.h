#pragma once

// Environment switches for playing demos without a person watching (tests, tools, CI). They
// are environment variables, not command-line switches, because the program refuses unknown
// switches:
//   VEXO_HEADLESS=1   run on the headless back ends: no window, no sound device, a clock that
//                     jumps over every sleep, and the program ends when a played demo is over.
//   VEXO_DEMO_FAST=1  play a demo as fast as possible (fast-forward to its end, without waiting
//                     for real time) and end the program when it is over.
// Any value other than empty or "0" turns a switch on.

#include <string_view>

namespace Vexo
{

bool HeadlessRequested();
bool FastDemoRequested();
// The platform back end the application uses when none is given: "headless" or "sdl".
std::string_view DefaultPlatformName();

} // namespace Vexo
