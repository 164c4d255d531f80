/*
 * Builds the texts printed for the information switches. FindInformationRequest scans the process
 * arguments for the first help or version switch. VersionText gives the one-line product name and
 * version. HelpText starts with that line, adds a fixed description of the switches and
 * environment variables, and ends with the file locations resolved for the current user and for
 * the given executable folder.
 */
#include "game/app/ProgramHelp.h"

#include "framework/app/Version.h"
#include "framework/platform/FileSystem.h"
#include "game/app/ContentLocation.h"

#include <string_view>

namespace IronBarrage
{

InformationRequest FindInformationRequest(int argc, const char* const* argv)
{
    // Index 0 is the program name and is skipped. The first match wins, so "-h --version" yields
    // Help and "--version -h" yields Version.
    for (int i = 1; i < argc; ++i)
    {
        // A null entry becomes an empty view, because building a std::string_view from a null
        // pointer is undefined.
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        // Only exact matches count: "-help", "--HELP" or "--help=1" are not information switches.
        if (argument == "--help" || argument == "-h")
            return InformationRequest::Help;
        if (argument == "--version")
            return InformationRequest::Version;
    }
    // Also the result when argc is 0 or 1.
    return InformationRequest::None;
}

std::string VersionText()
{
    // The text ends in a newline so it can be printed as is, alone or at the head of the help
    // text.
    return std::string("Iron Barrage Deluxe ") + Vexo::kProductVersion + "\n";
}

std::string HelpText(const std::string& executableFolder)
{
    using Vexo::UserFolder;
    using Vexo::UserFolderPath;
    // The user folder paths below have file and folder names appended directly, with no separator
    // added.
    const std::string data = UserFolderPath(UserFolder::Data);
    const std::string state = UserFolderPath(UserFolder::State);
    // Empty when no content folder was found.
    const std::string content = FindGameContentFolder(executableFolder);
    // The emptiness test keeps a missing content folder from matching an empty executableFolder.
    const bool besideProgram = !content.empty() && content == executableFolder;

    std::string text = VersionText();
    text += "Drive a tank along the ground and shoot down waves of aircraft, bombs and bosses.\n"
            "\n"
            "Usage: ironbarrage [switch...]\n"
            "\n"
            "Switches:\n"
            "  -record           record this run as a demo (vexoapp.dmo in the demo folder)\n"
            "  -recnum=N         record into a numbered demo, keeping the N newest (default 5)\n"
            "  -play             play back a demo (vexoapp.dmo, or the -demofile one)\n"
            "  -playnum=N        play back the N-th newest numbered demo (default 1)\n"
            "  -demofile=NAME    the demo file to record or play; a relative name is in the\n"
            "                    demo folder\n"
            "  -screensaver      run as a screen saver: no single-instance check, and error\n"
            "                    messages go to the error log instead of message boxes\n"
            "  -crash            accepted and ignored\n"
            "  -h, --help        print this text and exit\n"
            "  --version         print the version and exit\n"
            "Any other switch is refused.\n"
            "\n"
            "Environment:\n"
            "  VEXO_HEADLESS=1   run without a window, sound device or waits; a demo then plays\n"
            "                    at full speed and the program ends when it is over\n"
            "  VEXO_DEMO_FAST=1  play a demo on the display as fast as possible, drawing about\n"
            "                    once a second, and end at its end\n"
            "  XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME\n"
            "                    the per-user folders below (defaults ~/.config, ~/.local/share,\n"
            "                    ~/.cache, ~/.local/state)\n"
            "  XDG_PICTURES_DIR  where F9 saves screenshots with the developer keys on\n"
            "                    (default ~/Pictures)\n"
            "\n"
            "Files:\n";
    // A missing content folder prints "not found"; a found one gets a trailing "/".
    text += "  content (read)    " + (content.empty() ? std::string("not found") : content + "/") + "\n";
    text += "  settings          " + UserFolderPath(UserFolder::Config) + "settings.ini\n";
    // Only when the content sits in the executable's folder are profiles listed under that folder,
    // with the data folder named as the fallback.
    if (besideProgram)
        text += "  profiles, scores  " + executableFolder + "/userdata/\n" +
                "                    (when that cannot be written: " + data + "userdata/)\n";
    else
        text += "  profiles, scores  " + data + "userdata/\n";
    text += "  demos             " + data + "\n";
    text += "  sound caches      " + UserFolderPath(UserFolder::Cache) + "\n";
    text += "  error log         " + state + "ScrError.txt\n";
    text += "  demo playback     " + state + "demo-playback/ (copies of a demo's profiles)\n";
    return text;
}

} // namespace IronBarrage
