// The application's settings (a settings file under the user's config folder, reached through
// registry-style value names) and its command line.

#include "framework/app/VexoAppBase.h"

#include "framework/app/CommandLine.h"
#include "framework/app/DemoEvents.h"
#include "framework/app/SettingsStore.h"
#include "framework/platform/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace Vexo
{

namespace
{

// Volumes are stored as whole percent. Rounding, not truncating, so that a stored volume reads
// back as the same percentage (0.29 x 100 is 28.999... in binary).
int VolumeToPercent(double volume)
{
    return int(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}

double PercentToVolume(int percent)
{
    return std::clamp(percent * 0.01, 0.0, 1.0);
}

} // namespace

// [SECTION] Settings store

SettingsStore& VexoAppBase::Settings()
{
    settingsStore->SetRegistryKey(registryKey);
    return *settingsStore;
}

void VexoAppBase::SetSettingsFile(const std::string& realPath)
{
    settingsStore = std::make_unique<SettingsStore>(registryKey, realPath);
}

// While a demo is recorded every access notes its outcome (and a read its data); while one is
// played the outcome comes from the demo and the store is not touched.

template <typename StoreValue> bool VexoAppBase::WriteSetting(const std::string& name, StoreValue&& store)
{
    if (registryKey.empty())
        return false;
    bool result = false;
    int32_t data = 0;
    std::string text;
    if (DemoAnswersSettings(name, DemoSettingsAccess::Write, result, data, text))
        return result;
    result = store(Settings());
    RecordDemoSettings(name, DemoSettingsAccess::Write, result, 0, text);
    return result;
}

bool VexoAppBase::WriteRegistryInteger(const std::string& name, int value)
{
    return WriteSetting(name, [&](SettingsStore& settings) { return settings.WriteInteger(name, value); });
}

bool VexoAppBase::WriteRegistryFlag(const std::string& name, bool value)
{
    return WriteSetting(name, [&](SettingsStore& settings) { return settings.WriteFlag(name, value); });
}

bool VexoAppBase::WriteRegistryString(const std::string& name, const std::string& value)
{
    return WriteSetting(name, [&](SettingsStore& settings) { return settings.WriteString(name, value); });
}

bool VexoAppBase::ReadRegistryInteger(const std::string& name, int& value)
{
    if (registryKey.empty())
        return false;
    bool result = false;
    int32_t read = 0;
    std::string text;
    if (!DemoAnswersSettings(name, DemoSettingsAccess::ReadInteger, result, read, text))
    {
        result = Settings().ReadInteger(name, read);
        RecordDemoSettings(name, DemoSettingsAccess::ReadInteger, result, read, text);
    }
    if (!result)
        return false;
    value = read;
    return true;
}

bool VexoAppBase::ReadRegistryFlag(const std::string& name, bool& value)
{
    if (registryKey.empty())
        return false;
    bool result = false;
    int32_t read = 0;
    std::string text;
    if (!DemoAnswersSettings(name, DemoSettingsAccess::ReadFlag, result, read, text))
    {
        bool flag = false;
        result = Settings().ReadFlag(name, flag);
        read = flag ? 1 : 0;
        RecordDemoSettings(name, DemoSettingsAccess::ReadFlag, result, read, text);
    }
    if (!result)
        return false;
    value = read != 0;
    return true;
}

bool VexoAppBase::ReadRegistryString(const std::string& name, std::string& value)
{
    if (registryKey.empty())
        return false;
    bool result = false;
    int32_t data = 0;
    std::string read;
    if (!DemoAnswersSettings(name, DemoSettingsAccess::ReadText, result, data, read))
    {
        result = Settings().ReadString(name, read);
        RecordDemoSettings(name, DemoSettingsAccess::ReadText, result, 0, read);
    }
    if (!result)
        return false;
    value = read;
    return true;
}

bool VexoAppBase::EraseRegistryValue(const std::string& name)
{
    if (registryKey.empty())
        return false;
    bool result = false;
    int32_t data = 0;
    std::string text;
    if (DemoAnswersSettings(name, DemoSettingsAccess::Write, result, data, text))
        return result;
    result = Settings().EraseValue(name);
    RecordDemoSettings(name, DemoSettingsAccess::Write, result, 0, text);
    return result;
}

void VexoAppBase::LoadSettings()
{
    settingsRead = true;
    if (registryKey.empty())
        return;

    // Values are clamped on the way in: a hand-edited file cannot give a volume outside 0..1
    // or a mute count other than 0 or 1. Each absent value leaves the current setting.
    int value = 0;
    if (ReadRegistryInteger("MusicVolume", value))
        musicVolume = PercentToVolume(value);
    if (ReadRegistryInteger("SfxVolume", value))
        effectsVolume = PercentToVolume(value);
    if (ReadRegistryInteger("Muted", value))
        muteCount = value > 0 ? 1 : 0;
    if (ReadRegistryInteger("ScreenMode", value))
        windowedWanted = value == 0;
    if (ReadRegistryInteger("PreferredX", value))
        preferredX = value;
    if (ReadRegistryInteger("PreferredY", value))
        preferredY = value;
    if (ReadRegistryInteger("CustomCursors", value))
        SetPictureCursors(value != 0);
    bool flag = false;
    if (ReadRegistryFlag("WaitForVSync", flag))
        waitForVSync = flag;
    if (ReadRegistryInteger("InProgress", value))
        lastRunCleanExit = value == 0;

    if (!screensaverMode)
        WriteRegistryInteger("InProgress", 1);
}

void VexoAppBase::SaveSettings()
{
    WriteRegistryInteger("MusicVolume", VolumeToPercent(musicVolume));
    WriteRegistryInteger("SfxVolume", VolumeToPercent(effectsVolume));
    // Only a mute the user asked for is kept; mutes for a minimised or inactive window are not.
    WriteRegistryInteger("Muted", muteCount - autoMuteCount > 0 ? 1 : 0);
    WriteRegistryInteger("ScreenMode", windowedWanted ? 0 : 1);
    WriteRegistryInteger("PreferredX", preferredX);
    WriteRegistryInteger("PreferredY", preferredY);
    WriteRegistryInteger("CustomCursors", customCursorsEnabled ? 1 : 0);
    WriteRegistryInteger("InProgress", 0);
    WriteRegistryFlag("WaitForVSync", waitForVSync);
}

// [SECTION] Command line

void VexoAppBase::SetCommandLineArgs(int argc, const char* const* argv)
{
    commandText = JoinProcessArguments(argc, argv);
}

void VexoAppBase::ReadCommandLine()
{
    commandLineRead = true;
    SplitCommandLine(std::string(ParameterText(commandText)));
}

void VexoAppBase::SplitCommandLine(const std::string& text)
{
    ::Vexo::SplitCommandLine(text, [this](const std::string& name, const std::string& value)
                             { ApplyCommandOption(name, value); });
}

void VexoAppBase::ApplyCommandOption(const std::string& name, const std::string& value)
{
    // Numbered demo files live with the player's other files.
    if (name == "-play")
    {
        playingDemo = true;
        recordingDemo = false;
    }
    else if (name == "-record")
    {
        recordingDemo = true;
    }
    else if (name == "-recnum")
    {
        demoFileName = RecordNumberedDemoFile(DemoFolder(), demoPrefix, ParseCount(value, 5));
        recordingDemo = true;
    }
    else if (name == "-playnum")
    {
        demoFileName = PlayNumberedDemoFile(DemoFolder(), demoPrefix, ParseCount(value, 1));
        playingDemo = true;
        recordingDemo = false;
    }
    else if (name == "-demofile")
    {
        demoFileName = value;
    }
    else if (name == "-screensaver")
    {
        screensaverMode = true;
    }
    else if (name == "-crash")
    {
        crashSwitch = true; // reserved for testing an error reporter
    }
    else if (!name.empty())
    {
        ShowFatalError("Invalid Command Line Param: " + name);
        ExitProcessNow(1);
    }
}

std::string VexoAppBase::DemoFolder() const
{
    return demoFolder.empty() ? DataDir() : demoFolder;
}

} // namespace Vexo
