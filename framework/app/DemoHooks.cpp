// The application's side of demo recording and playback: starting either at start-up, the
// display settings after the window is made, settings accesses answered or noted, and the file
// written when the application is destroyed. The events themselves are written by DemoRecorder
// and applied by DemoPlayer.

#include "framework/app/DemoOptions.h"
#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"
#include "framework/app/VexoAppBase.h"

#include <cstdio>

namespace Vexo
{

namespace
{

// The playback keys' own setting: written while a demo plays, so never part of one.
bool DemoTracksSetting(const std::string& name)
{
    return name != "DemoJumpTime";
}

} // namespace

std::string VexoAppBase::DemoFilePath() const
{
    // Demo files live with the player's other files unless a full path was given.
    if (!demoFileName.empty() && demoFileName.front() == '/')
        return demoFileName;
    std::string folder = DemoFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + demoFileName;
}

void VexoAppBase::BeginDemo()
{
    if (playingDemo)
    {
        demoPlayer = std::make_unique<DemoPlayer>(*this);
        std::string error;
        if (!demoPlayer->ReadDemoFile(DemoFilePath(), error))
        {
            demoPlayer.reset();
            playingDemo = false;
            std::fprintf(stderr, "%s\n", error.c_str());
            ShowFatalError(error);
            ExitProcessNow(1);
        }
        bool fast = FastDemoRequested();
        demoPlayer->endRunWhenDone = fast || HeadlessRequested();
        if (fast)
            demoPlayer->jumpTarget = demoPlayer->Demo().endUpdateCount;
        recordingDemo = false;
    }
    else if (recordingDemo)
    {
        demoRecorder = std::make_unique<DemoRecorder>(uint32_t(loadTime), productVersion);
    }
}

void VexoAppBase::ExchangeDemoDisplay()
{
    if (demoPlayer)
        demoPlayer->ReadDisplay();
    else if (demoRecorder)
        demoRecorder->RecordDisplay(updateCount, physicallyWindowed, syncRefreshRate);
}

void VexoAppBase::WriteDemoFile()
{
    if (!demoRecorder)
        return;
    std::string path = DemoFilePath();
    if (!demoRecorder->WriteDemoFile(path, updateCount))
        std::fprintf(stderr, "Could not write the demo file %s\n", path.c_str());
    demoRecorder.reset();
    recordingDemo = false;
}

void VexoAppBase::AddDemoMarker(const std::string& name)
{
    if (demoRecorder)
        demoRecorder->AddMarker(name, updateCount);
}

bool VexoAppBase::DemoAnswersSettings(const std::string& name, int kind, bool& result, int32_t& data,
                                      std::string& text)
{
    if (!demoPlayer || !DemoTracksSetting(name))
        return false;
    DemoSettingsAccess answer;
    result = demoPlayer->AnswerSettings(DemoSettingsAccess::Kind(kind), answer) && answer.success;
    data = answer.integer;
    text = answer.text;
    return true;
}

void VexoAppBase::RecordDemoSettings(const std::string& name, int kind, bool result, int32_t data,
                                     const std::string& text)
{
    if (!demoRecorder || !DemoTracksSetting(name))
        return;
    DemoSettingsAccess access;
    access.kind = DemoSettingsAccess::Kind(kind);
    access.success = result;
    access.integer = data;
    access.text = text;
    demoRecorder->RecordSettings(updateCount, access);
}

} // namespace Vexo
