/*
 * Checks that a TestApp is the process-wide AppServices for as long as it lives. GetAppServices
 * returns it inside the inner scope and nullptr once it is destroyed. Calls made through the
 * AppServices reference reach the application's own display, lock, width, focus and settings. A
 * Dialog's button clicks reach the subclass's OnButtonClick.
 */
#include "app/AppTestSupport.h"
#include "framework/platform/AppServices.h"
#include "framework/widgets/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vexo;

namespace
{

// Hears the dialogs' buttons as a program's application does.
class ListeningApp final : public VexoTest::TestApp
{
public:
    using VexoTest::TestApp::TestApp;
    // Records each forwarded button id in arrival order, so the test can tell which clicks got
    // through.
    void OnButtonClick(int id) override { clicks.push_back(id); }
    std::vector<int> clicks;
};

TEST(AppServices, TheApplicationServesTheLowerLibrariesForItsLifetime)
{
    VexoTest::TempFolder folder;
    HeadlessParts parts;
    {
        ListeningApp app(parts, folder.File("settings.ini"));
        ASSERT_EQ(GetAppServices(), static_cast<AppServices*>(&app));
        AppServices& services = app;
        EXPECT_EQ(services.GetDisplay(), app.GetDisplay());
        EXPECT_EQ(&services.DisplayLock(), &app.DisplayLock());
        app.width = 800;
        EXPECT_EQ(services.ScreenWidth(), 800);
        app.hasFocus = false;
        EXPECT_FALSE(services.HasFocus());

        // Settings written through the interface are the application's settings.
        EXPECT_TRUE(services.WriteRegistryInteger("Test3D\\Version", 7));
        int version = 0;
        EXPECT_TRUE(app.ReadRegistryInteger("Test3D\\Version", version));
        EXPECT_EQ(version, 7);

        // A dialog's own buttons reach the program's application object.
        Dialog dialog(nullptr, nullptr, 32, true, "QUESTION", "Really?", "", 1);
        // Of the two ids clicked, only 2032 is expected in clicks afterwards, so the dialog passes
        // 2032 on to the application but not 2031.
        dialog.OnButtonClick(2032);
        dialog.OnButtonClick(2031);
        EXPECT_EQ(app.clicks, std::vector<int>{2032});
    }
    EXPECT_EQ(GetAppServices(), nullptr);
}

} // namespace
