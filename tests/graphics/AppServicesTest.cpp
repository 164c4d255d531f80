#include <gtest/gtest.h>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/AppServices.h"
#include "graphics/display/DisplayTestRig.h"
#include "platform/FakeAppServices.h"

#include <memory>
#include <vector>

using namespace Vexo;

namespace
{

TEST(GraphicsAppServices, ImagesEnterAndLeaveTheLiveSetUnderTheDisplayLock)
{
    Vexo::Test::DisplayRig rig;
    std::vector<MemoryImage*> expected;
    {
        VexoTest::FakeAppServices app;
        app.display = &rig.display;
        {
            MemoryImage a;
            auto b = std::make_unique<MemoryImage>(a);
            expected = {&a, b.get()};
            EXPECT_EQ(app.registered, expected);
            b.reset();
            EXPECT_EQ(app.unregistered, std::vector<MemoryImage*>{expected[1]});
        }
        EXPECT_EQ(app.unregistered, (std::vector<MemoryImage*>{expected[1], expected[0]}));

        // A display image made without a device takes the application's.
        DDImage image;
        EXPECT_EQ(image.GetDisplay(), &rig.display);
        EXPECT_EQ(app.registered.size(), 3u);
        EXPECT_TRUE(app.allUnderLock);
    }
    // Without an application nothing is asked of anyone, and a display image has no device.
    EXPECT_EQ(GetAppServices(), nullptr);
    MemoryImage alone;
    DDImage imageAlone;
    EXPECT_EQ(imageAlone.GetDisplay(), nullptr);
}

} // namespace
