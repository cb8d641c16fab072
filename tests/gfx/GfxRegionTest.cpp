#include "GfxFlatObjects.h"
#include "gfx/GfxRegion.h"
#include "support/LiveObjects.h"

using namespace gfx;
using gfxtest::FlatGraphics;
using gfxtest::FlatMatrix;
using gfxtest::GdipTest;

namespace {

using RegionTest = GdipTest;

bool SameRect(const RectF& a, const RectF& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

TEST_F(RegionTest, InfiniteThenEmpty) {
    FlatGraphics g(16, 16);
    GfxRegion region;
    ASSERT_TRUE(region.Create());
    EXPECT_TRUE(region.IsInfinite(g));
    EXPECT_FALSE(region.IsEmpty(g));
    ASSERT_TRUE(region.SetEmpty());
    EXPECT_TRUE(region.IsEmpty(g));
    ASSERT_TRUE(region.SetInfinite());
    EXPECT_TRUE(region.IsInfinite(g));
}

// Combining with the rectangle (0, 0, 10, 10) from a start region.
struct CombineCase {
    const char* name;
    RectF start;  // width 0: the infinite region
    int mode;     // -1: left out
    RectF bounds;
};

const CombineCase kCombineCases[] = {
    {"DefaultIntersectsInfinite", {0, 0, 0, 0}, -1, {0, 0, 10, 10}},
    {"DefaultIntersects", {5, 5, 10, 10}, -1, {5, 5, 5, 5}},
    {"Union", {5, 5, 10, 10}, 2, {0, 0, 15, 15}},
    {"Replace", {20, 20, 5, 5}, 0, {0, 0, 10, 10}},
    {"Exclude", {0, 0, 20, 10}, 4, {10, 0, 10, 10}},
    {"Complement", {0, 0, 5, 10}, 5, {5, 0, 5, 10}},
    {"Xor", {0, 0, 20, 10}, 3, {10, 0, 10, 10}},
};

class RegionCombineTest : public GdipTest, public ::testing::WithParamInterface<CombineCase> {
protected:
    void Start(GfxRegion& r) {
        const CombineCase& c = GetParam();
        ASSERT_TRUE(c.start.Width == 0 ? r.Create() : r.CreateFromRect(c.start));
    }
};

TEST_P(RegionCombineTest, RectF) {
    FlatGraphics g(8, 8);
    GfxRegion r;
    Start(r);
    const RectF rect(0, 0, 10, 10);
    ASSERT_TRUE(GetParam().mode < 0 ? r.CombineRect(rect) : r.CombineRect(rect, GetParam().mode));
    const RectF b = r.GetBounds(g);
    EXPECT_TRUE(SameRect(b, GetParam().bounds)) << b.X << "," << b.Y << "," << b.Width << "," << b.Height;
}

TEST_P(RegionCombineTest, RectI) {
    FlatGraphics g(8, 8);
    GfxRegion r;
    Start(r);
    const Rect rect(0, 0, 10, 10);
    ASSERT_TRUE(GetParam().mode < 0 ? r.CombineRectI(rect) : r.CombineRectI(rect, GetParam().mode));
    const Rect b = r.GetBoundsI(g);
    const RectF& e = GetParam().bounds;
    EXPECT_EQ(b.X, int(e.X));
    EXPECT_EQ(b.Y, int(e.Y));
    EXPECT_EQ(b.Width, int(e.Width));
    EXPECT_EQ(b.Height, int(e.Height));
}

TEST_P(RegionCombineTest, Region) {
    FlatGraphics g(8, 8);
    GfxRegion r, other;
    Start(r);
    ASSERT_TRUE(other.CreateFromRectI(Rect(0, 0, 10, 10)));
    ASSERT_TRUE(GetParam().mode < 0 ? r.CombineRegion(other) : r.CombineRegion(other, GetParam().mode));
    EXPECT_TRUE(SameRect(r.GetBounds(g), GetParam().bounds));
}

INSTANTIATE_TEST_SUITE_P(Table, RegionCombineTest, ::testing::ValuesIn(kCombineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegionTest, VisibilityAndEquality) {
    FlatGraphics g(8, 8);
    GfxRegion r, same, other;
    ASSERT_TRUE(r.CreateFromRect(RectF(0, 0, 10, 10)));
    ASSERT_TRUE(same.CreateFromRectI(Rect(0, 0, 10, 10)));
    ASSERT_TRUE(other.CreateFromRectI(Rect(0, 0, 10, 11)));
    EXPECT_TRUE(r.IsEqual(same, g));
    EXPECT_FALSE(r.IsEqual(other, g));
    EXPECT_TRUE(r.IsVisiblePoint(PointF(5, 5), g));
    EXPECT_FALSE(r.IsVisiblePoint(PointF(15, 5), g));
    EXPECT_TRUE(r.IsVisiblePointI(Point(9, 9), g));
    EXPECT_FALSE(r.IsVisiblePointI(Point(10, 10), g));
    EXPECT_TRUE(r.IsVisibleRect(RectF(8, 8, 5, 5), g));
    EXPECT_FALSE(r.IsVisibleRectI(Rect(20, 20, 5, 5), g));
}

TEST_F(RegionTest, TranslateAndTransform) {
    FlatGraphics g(8, 8);
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRectI(Rect(0, 0, 10, 10)));
    ASSERT_TRUE(r.Translate(2.0f, 3.0f));
    EXPECT_TRUE(SameRect(r.GetBounds(g), RectF(2, 3, 10, 10)));
    ASSERT_TRUE(r.TranslateI(-2, -3));
    FlatMatrix scale(2, 0, 0, 3, 0, 0);
    ASSERT_TRUE(r.Transform(scale));
    EXPECT_TRUE(SameRect(r.GetBounds(g), RectF(0, 0, 20, 30)));
}

TEST_F(RegionTest, ScansOfARectangleAndOfEmpty) {
    FlatMatrix identity;
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRect(RectF(0, 0, 10, 10)));
    EXPECT_EQ(r.GetScansCount(identity), 1u);
    std::vector<RectF> scans;
    ASSERT_EQ(r.GetScans(identity, scans), 1);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_TRUE(SameRect(scans[0], RectF(0, 0, 10, 10)));
    std::vector<Rect> scansI;
    ASSERT_EQ(r.GetScansI(identity, scansI), 1);
    EXPECT_EQ(scansI[0].Width, 10);
    ASSERT_TRUE(r.SetEmpty());
    EXPECT_EQ(r.GetScans(identity, scans), 0);
    EXPECT_TRUE(scans.empty());
}

TEST_F(RegionTest, ScansOfEmptyObjectLeaveTheArray) {
    FlatMatrix identity;
    GfxRegion none;
    std::vector<RectF> scans{RectF(1, 2, 3, 4)};
    EXPECT_EQ(none.GetScans(identity, scans), 0);
    EXPECT_EQ(scans.size(), 1u);
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(RegionTest, DataRoundTrip) {
    FlatGraphics g(8, 8);
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRect(RectF(1, 2, 30, 40)));
    const UINT size = r.GetDataSize();
    ASSERT_GT(size, 0u);
    UINT filled = 0;
    const std::vector<std::uint8_t> data = r.GetData(size, &filled);
    ASSERT_EQ(data.size(), size);
    EXPECT_EQ(filled, size);
    GfxRegion back;
    ASSERT_TRUE(back.CreateFromData(data, static_cast<int>(size)));
    EXPECT_TRUE(back.IsEqual(r, g));
}

TEST_F(RegionTest, GetDataFailureGivesNoBytes) {
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRect(RectF(1, 2, 30, 40)));
    UINT filled = 99;
    EXPECT_TRUE(r.GetData(4, &filled).empty());  // too small a buffer
    EXPECT_NE(RenderInstance().GfxLastStatus, StatusOk);
    EXPECT_EQ(filled, 0u);
    GfxRegion none;
    EXPECT_TRUE(none.GetData(64).empty());
}

TEST_F(RegionTest, CreateFromDataShorterThanSizeCallsNothing) {
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRect(RectF(0, 0, 5, 5)));
    std::vector<std::uint8_t> data = r.GetData(r.GetDataSize());
    ASSERT_FALSE(data.empty());
    const int size = static_cast<int>(data.size());
    data.resize(data.size() - 1);
    GfxRegion target;
    EXPECT_FALSE(target.CreateFromData(data, size));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(target.IsValid());
    EXPECT_FALSE(target.CreateFromData(data, -1));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
}

TEST_F(RegionTest, HrgnRoundTrip) {
    FlatGraphics g(8, 8);
    GfxRegion r;
    ASSERT_TRUE(r.CreateFromRectI(Rect(3, 4, 10, 20)));
    UniqueRgn hrgn = r.GetHrgn(g);
    ASSERT_TRUE(hrgn);
    RECT box{};
    EXPECT_EQ(::GetRgnBox(hrgn.get(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.bottom, 24);
    GfxRegion back;
    ASSERT_TRUE(back.CreateFromHrgn(hrgn.get()));
    EXPECT_TRUE(back.IsEqual(r, g));
}

TEST_F(RegionTest, EmptyObject) {
    FlatGraphics g(8, 8);
    GfxRegion none;
    RenderInstance().GfxLastStatus = 55;
    EXPECT_FALSE(none.Delete());
    EXPECT_EQ(RenderInstance().GfxLastStatus, 55);
    EXPECT_TRUE(SameRect(none.GetBounds(g), RectF(0, 0, 0, 0)));
    EXPECT_EQ(RenderInstance().GfxLastStatus, StatusInvalidParameter);
    EXPECT_FALSE(none.IsEmpty(g));
    EXPECT_FALSE(none.IsInfinite(g));
    GfxRegion target;
    EXPECT_FALSE(none.Clone(target));
    EXPECT_FALSE(target.IsValid());
}

TEST_F(RegionTest, CloneCopyAndRecreate) {
    FlatGraphics g(8, 8);
    const testsupport::LiveObjectsSince live;
    GfxRegion r, clone;
    ASSERT_TRUE(r.CreateFromRectI(Rect(0, 0, 4, 4)));
    ASSERT_TRUE(clone.Create());
    ASSERT_TRUE(r.Clone(clone));  // the clone's own region goes
    EXPECT_NE(clone.GetHandle(), r.GetHandle());
    {
        GfxRegion view = r.Copy();
        EXPECT_TRUE(view.IsView());
        EXPECT_TRUE(view.IsEqual(clone, g));
    }
    EXPECT_EQ(live.Changes(), "Region +2");
    ASSERT_TRUE(r.CreateFromRectI(Rect(0, 0, 8, 8)));  // deletes the first region
    EXPECT_EQ(live.Changes(), "Region +2");
    EXPECT_FALSE(r.IsEqual(clone, g));
    EXPECT_TRUE(r.Delete());
    EXPECT_TRUE(SameRect(clone.GetBounds(g), RectF(0, 0, 4, 4)));
    EXPECT_FALSE(r.CreateFromData({1, 2}, 3));  // refused: the object ends empty
    EXPECT_EQ(live.Changes(), "Region +1");
}

}  // namespace
