#include "GfxFlatObjects.h"
#include "gfx/GfxSolidBrush.h"
#include "support/LiveObjects.h"

using namespace gfx;
using gfxtest::GdipTest;
using testsupport::LiveObjectsSince;

namespace {

class GfxSolidBrushTest : public GdipTest, public ::testing::WithParamInterface<ARGB> {};

TEST_P(GfxSolidBrushTest, ColourRoundTrips) {
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(GetParam()));
    EXPECT_TRUE(brush.IsValid());
    EXPECT_EQ(brush.GetColor(), GetParam());
    EXPECT_EQ(brush.GetType(), 0);  // BrushTypeSolidColor
    ASSERT_TRUE(brush.SetColor(0xFFFFFFFFu));
    EXPECT_EQ(brush.GetColor(), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Colours, GfxSolidBrushTest,
                         ::testing::Values(0xFFFF00FFu, 0x00000000u, 0x80123456u, 0xFF000000u));

TEST_F(GdipTest, SetHandleForgetsWithoutDeleting) {
    const LiveObjectsSince live;
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF00FF00u));
    void* const h = brush.GetHandle();
    brush.SetHandle(nullptr);
    EXPECT_FALSE(brush.IsValid());
    EXPECT_EQ(live.Changes(), "Brush +1");  // forgetting released nothing
    brush.SetHandle(h);
    EXPECT_EQ(brush.GetColor(), 0xFF00FF00u);
    EXPECT_TRUE(brush.Delete());
    EXPECT_EQ(live.Changes(), "");
}

TEST_F(GdipTest, BrushRecreateReplacesTheBrush) {
    const LiveObjectsSince live;
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF0000FFu));
    ASSERT_TRUE(brush.Create(0xFF00FF00u));
    EXPECT_EQ(brush.GetColor(), 0xFF00FF00u);
    EXPECT_EQ(live.Changes(), "Brush +1");  // the first one went
    EXPECT_TRUE(brush.Delete());
    EXPECT_FALSE(brush.IsValid());
    EXPECT_EQ(live.Changes(), "");
}

TEST_F(GdipTest, BrushDeleteOnEmptyCallsNothing) {
    GfxSolidBrush brush;
    RenderInstance().GfxLastStatus = 42;
    EXPECT_FALSE(brush.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 42);
}

TEST_F(GdipTest, BrushOperationsOnEmptyReportInvalidParameter) {
    GfxSolidBrush brush;
    EXPECT_FALSE(brush.SetColor(0xFFFFFFFFu));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(brush.GetColor(), 0u);
    GfxSolidBrush target;
    EXPECT_FALSE(brush.Clone(target));
    EXPECT_FALSE(target.IsValid());
}

TEST_F(GdipTest, BrushCloneIsIndependent) {
    GfxSolidBrush brush, clone;
    ASSERT_TRUE(brush.Create(0xFF112233u));
    ASSERT_TRUE(brush.Clone(clone));
    ASSERT_TRUE(clone.IsValid());
    EXPECT_NE(clone.GetHandle(), brush.GetHandle());
    ASSERT_TRUE(brush.Delete());
    EXPECT_EQ(clone.GetColor(), 0xFF112233u);
}

TEST_F(GdipTest, BrushCopyIsAViewThatNeverDeletes) {
    GfxSolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF445566u));
    const LiveObjectsSince live;
    {
        GfxSolidBrush view = brush.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetHandle(), brush.GetHandle());
        EXPECT_EQ(view.GetColor(), 0xFF445566u);
    }  // the view goes without deleting
    EXPECT_EQ(brush.GetColor(), 0xFF445566u);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
    GfxSolidBrush view = brush.Copy();
    EXPECT_FALSE(view.Delete());  // a view releases nothing
    EXPECT_FALSE(view.IsValid());
    EXPECT_EQ(brush.GetColor(), 0xFF445566u);
    EXPECT_EQ(live.Changes(), "");
}

TEST_F(GdipTest, BrushMoveTransfersOwnership) {
    const LiveObjectsSince live;
    GfxSolidBrush a;
    ASSERT_TRUE(a.Create(0xFF010203u));
    GfxSolidBrush b(std::move(a));
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(b.GetColor(), 0xFF010203u);
    GfxSolidBrush c;
    ASSERT_TRUE(c.Create(0xFF000000u));
    c = std::move(b);
    EXPECT_EQ(c.GetColor(), 0xFF010203u);
    EXPECT_EQ(live.Changes(), "Brush +1");  // c's own brush went
}

TEST_F(GdipTest, BrushReportsToItsInstance) {
    GfxSolidBrush brush(OutputInstance());
    OutputInstance().GfxLastStatus = 0;
    RenderInstance().GfxLastStatus = 0;
    EXPECT_FALSE(brush.SetColor(0));
    EXPECT_EQ(OutputInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusOk);
}

}  // namespace

namespace {

// A produced brush replaces what the target held; the target's own brush goes.
TEST_F(GdipTest, CloneIntoOwningTargetAndIntoItself) {
    const LiveObjectsSince live;
    GfxSolidBrush brush, target;
    ASSERT_TRUE(brush.Create(0xFF0A0B0Cu));
    ASSERT_TRUE(target.Create(0xFF000000u));
    ASSERT_TRUE(brush.Clone(target));
    EXPECT_EQ(target.GetColor(), 0xFF0A0B0Cu);
    EXPECT_EQ(live.Changes(), "Brush +2");  // the target's first brush went
    void* const before = brush.GetHandle();
    ASSERT_TRUE(brush.Clone(brush));
    EXPECT_NE(brush.GetHandle(), before);
    EXPECT_EQ(brush.GetColor(), 0xFF0A0B0Cu);
    EXPECT_FALSE(brush.IsView());
    EXPECT_EQ(live.Changes(), "Brush +2");
}

TEST_F(GdipTest, CloneIntoAViewLeavesTheSharedBrush) {
    GfxSolidBrush owner, other;
    ASSERT_TRUE(owner.Create(0xFF111111u));
    ASSERT_TRUE(other.Create(0xFF222222u));
    GfxSolidBrush view = owner.Copy();
    const LiveObjectsSince live;
    ASSERT_TRUE(other.Clone(view));
    EXPECT_FALSE(view.IsView());  // now owns the clone
    EXPECT_EQ(view.GetColor(), 0xFF222222u);
    EXPECT_EQ(owner.GetColor(), 0xFF111111u);
    EXPECT_EQ(live.Changes(), "Brush +1");
}

}  // namespace
