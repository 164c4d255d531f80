// The player's files around saving: telling the player when a save fails, and the state a demo
// starts from.

#include "game/app/GameApp.h"

#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"
#include "framework/platform/Desktop.h"
#include "framework/platform/FileSystem.h"
#include "game/screens/MessageDialog.h"

#include <cstdio>

namespace IronBarrage
{

namespace
{

const char* const kSaveFailedHeader = "NOT SAVED";
const char* const kSaveFailedText = "Could not save progress";
const char* const kSaveFailedHint = "The folder for your player files cannot be written.";

// The files a demo carries: what LoadProfiles and LoadHighScores read.
const char* const kDemoStartFiles[] = {kUsersFile, kHighScoresFile};

} // namespace

void GameApp::ReportSaveFailure(const std::string& file)
{
    std::fprintf(stderr, "Could not save progress to %s\n", file.c_str());
    if (savingAtExit || !widgetManager || shutdown)
    {
        if (!exitSaveFailureShown)
            ShowMessageBox(std::string(kSaveFailedText) + ".\n" + kSaveFailedHint + "\n(" + saveFolder + ")",
                           "Message", Vexo::MESSAGEBOX_OK | Vexo::MESSAGEBOX_ICONERROR);
        exitSaveFailureShown = true;
        return;
    }
    // One notice at a time: a second failure while it is open adds nothing.
    if (auto* open = dynamic_cast<MessageDialog*>(FindDialog(MessageDialog::kDialogId));
        open && open->title == kSaveFailedHeader)
        return;
    RegisterDialog(MessageDialog::kDialogId,
                   new MessageDialog(this, 360, 220, kSaveFailedHeader,
                                     std::string(kSaveFailedText) + ".\n\n" + kSaveFailedHint));
}

void GameApp::ExchangeDemoUserData()
{
    if (demoRecorder)
    {
        for (const char* name : kDemoStartFiles)
        {
            std::vector<uint8_t> bytes;
            if (Vexo::ReadWholeFile(userDataFolder + name, bytes))
                demoRecorder->AddStartFile(name, std::move(bytes));
        }
        return;
    }
    // The replayed run starts in the playback folder, never in the player's own.
    if (!demoPlayer || saveFolder == userDataFolder)
        return;
    Vexo::MakeDirectories(saveFolder);
    for (const char* name : {kUsersFile, kUsersBackupFile, kHighScoresFile, kOldHighScoresFile})
        Vexo::RemoveFile(saveFolder + name);
    for (const Vexo::DemoStartFile& file : demoPlayer->Demo().startFiles)
    {
        // Only the files the game reads, and only by their plain names.
        for (const char* name : kDemoStartFiles)
            if (file.name == name && !Vexo::WriteFileAtomic(saveFolder + name, file.bytes))
                std::fprintf(stderr, "Could not prepare %s%s for the demo\n", saveFolder.c_str(), name);
    }
}

} // namespace IronBarrage
