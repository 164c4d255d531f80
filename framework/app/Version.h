#pragma once

namespace Vexo
{

// The program's version, fixed when it is built; demo files record it.
constexpr const char* kProductVersion = "1.0.0";

} // namespace Vexo
