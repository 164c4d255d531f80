#include "game/app/ContentLocation.h"

// The build passes the installation's data folder, relative to the executable's folder and as
// the absolute folder of the configured prefix.
#ifndef IRONBARRAGE_DATA_FROM_BIN
#define IRONBARRAGE_DATA_FROM_BIN "../share/games/ironbarrage"
#endif
#ifndef IRONBARRAGE_DATA_DIR
#define IRONBARRAGE_DATA_DIR "/usr/local/share/games/ironbarrage"
#endif

namespace IronBarrage
{

Vexo::ContentSearch GameContentSearch(const std::string& executableFolder)
{
    return {executableFolder, kContentMarker, IRONBARRAGE_DATA_FROM_BIN, IRONBARRAGE_DATA_DIR};
}

std::string FindGameContentFolder(const std::string& executableFolder)
{
    return Vexo::FindContentFolder(GameContentSearch(executableFolder));
}

} // namespace IronBarrage
