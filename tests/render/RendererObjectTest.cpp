// The renderer object: surfaces, bottom bar, GDI+ start-up ownership.
#include <gtest/gtest.h>

#include "RendererFixtures.h"

using namespace rendertest;

TEST(RendererObject, PicturesAreEmptyBeforeSurfacesExist) {
    render::ChatRenderer r;
    EXPECT_TRUE(r.BuildBottomBarPicture().empty());
    EXPECT_TRUE(r.BuildTopBarPicture({}, "a", 0).empty());
}

TEST(RendererObject, SurfacesAndBottomBar) {
    Rig rig;
    auto& r = *rig.renderer;
    EXPECT_EQ(r.TopSurface.GetWidth(), 1242);
    EXPECT_EQ(r.TopSurface.GetHeight(), 192);
    EXPECT_EQ(r.BottomSurface.GetWidth(), 1242);
    EXPECT_EQ(r.BottomSurface.GetHeight(), 135);
    // The painter draws on the top surface through a view of it.
    EXPECT_EQ(r.StatusBar.Canvas().GetHdc(), r.TopSurface.GetHdc());
    EXPECT_TRUE(r.StatusBar.Canvas().IsView());

    // Each build draws the bar afresh: a second build after the picture changed shows the new one.
    constexpr ARGB kOtherInput = 0xFF306090;
    for (ARGB input : {Fixtures::kInput, kOtherInput}) {
        if (input == kOtherInput) {
            rig.fixtures.pictures.InputBarPicture = rig.fixtures.Keep(SolidPng(1242, 135, kOtherInput));
            r.UsePictures(rig.fixtures.pictures);
        }
        Picture pic(r.BuildBottomBarPicture());
        ASSERT_TRUE(pic.ok);
        EXPECT_EQ(pic.Width(), 1242);
        EXPECT_EQ(pic.Height(), 135);
        EXPECT_EQ(pic.Rgb(0, 0), input);
        EXPECT_EQ(pic.Rgb(1241, 134), input);
    }
}

TEST(RendererObject, CreatingSurfacesAgainGivesThePainterTheNewSurface) {
    Rig rig;
    auto& r = *rig.renderer;
    r.CreateSurfaces();
    EXPECT_EQ(r.StatusBar.Canvas().GetHdc(), r.TopSurface.GetHdc());
    EXPECT_EQ(r.StatusBar.Canvas().GetHBitmap(), r.TopSurface.GetHBitmap());
}

TEST(RendererObject, StopsOnlyTheStartUpItMade) {
    gfx::GfxInstance& instance = gfx::RenderInstance();
    const bool wasStarted = instance.GdiplusToken != 0;
    instance.StopGdiplus();
    {
        render::ChatRenderer r;
        EXPECT_NE(instance.GdiplusToken, 0u);
        r.CreateSurfaces();
    }
    EXPECT_EQ(instance.GdiplusToken, 0u);

    instance.StartGdiplus();
    const ULONG_PTR token = instance.GdiplusToken;
    { render::ChatRenderer r; }
    EXPECT_EQ(instance.GdiplusToken, token);
    // Leave the instance as the other cases of this process found it.
    if (!wasStarted) instance.StopGdiplus();
}
