/*
 * Builds images on a test canvas, asks each for its mesh and checks the resulting numbers without
 * drawing anything. The table of fill cases goes through one parameterised test that compares area
 * and centroid, so both the amount covered and the side it lies on are pinned down. Separate tests
 * cover a non-square radial fill, a sliced sprite and a button with a bottom edge. Positions are
 * relative to the rect centre, because the images are centred on their pivot.
 */
#include "UiTestSupport.h"
#include "engine/ui/SpriteAtlas.h"

#include <cmath>

using namespace engine;
using engine::testing::UiTest;

namespace {

struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    // Area alone cannot tell a left half from a right half, so each case pairs it with a centroid.
    // An eighth clockwise from the top is the triangle (0,0), (0,100), (100,100): area 5000 of
    // 40000 is 0.125, and its centroid divided by 100 is (1/3, 2/3).
    float coverage;   // share of the rect covered
    Vector2 centroid; // of the covered part, relative to the rect centre, in half sizes
};

// A 200 x 200 square, so radial shares equal the swept angle.
const FillCase kFills[] = {
    {"HorizontalEmpty", Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.0f, 0.0f, {0, 0}},
    {"HorizontalHalfFromLeft",
     Image::FillMethod::Horizontal,
     Image::FillOrigin::Left,
     true,
     0.5f,
     0.5f,
     {-0.5f, 0}},
    {"HorizontalHalfFromRight",
     Image::FillMethod::Horizontal,
     Image::FillOrigin::Right,
     true,
     0.5f,
     0.5f,
     {0.5f, 0}},
    {"HorizontalFull", Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 1.0f, 1.0f, {0, 0}},
    {"VerticalQuarterFromBottom",
     Image::FillMethod::Vertical,
     Image::FillOrigin::Bottom,
     true,
     0.25f,
     0.25f,
     {0, -0.75f}},
    {"RadialEmpty", Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.0f, 0.0f, {0, 0}},
    {"RadialEighthClockwise",
     Image::FillMethod::Radial360,
     Image::FillOrigin::Top,
     true,
     0.125f,
     0.125f,
     {1.0f / 3.0f, 2.0f / 3.0f}},
    {"RadialHalfClockwise",
     Image::FillMethod::Radial360,
     Image::FillOrigin::Top,
     true,
     0.5f,
     0.5f,
     {0.5f, 0}},
    {"RadialHalfCounterClockwise",
     Image::FillMethod::Radial360,
     Image::FillOrigin::Top,
     false,
     0.5f,
     0.5f,
     {-0.5f, 0}},
    {"RadialThreeQuartersFromBottom",
     Image::FillMethod::Radial360,
     Image::FillOrigin::Bottom,
     true,
     0.75f,
     0.75f,
     {-1.0f / 6.0f, 1.0f / 6.0f}},
    {"RadialFull", Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 1.0f, 1.0f, {0, 0}},
};

class FillGeometryTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillGeometryTest, CoversTheFilledShare) {
    const FillCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Fill", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {200, 200});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_NEAR(mesh.Area() / (200.0f * 200.0f), c.coverage, 1e-4f);
    // An empty fill must emit no triangles at all. Returning here also avoids dividing by a zero
    // area below.
    if (c.coverage <= 0.0f) {
        EXPECT_TRUE(mesh.indices.empty());
        return;
    }
    // Area-weighted centroid of the triangles.
    Vector2 sum(0.0f);
    float area = 0.0f;
    // Indices are read in threes, one triangle at a time.
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                d = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the absolute cross product of two edges, so the winding of a triangle does not
        // affect its weight.
        float t = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + d) / 3.0f * t;
        area += t;
    }
    // 100 is half the side of the square, which brings the centroid into the half-size units of
    // the table.
    Vector2 centroid = sum / area / 100.0f;
    EXPECT_NEAR(centroid.x, c.centroid.x, 1e-3f);
    EXPECT_NEAR(centroid.y, c.centroid.y, 1e-3f);
    // Correct area and centroid could still hide a vertex outside the rect, so the bounds are
    // checked separately.
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_LE(std::abs(v.position.x), 100.0f + 1e-3f);
        EXPECT_LE(std::abs(v.position.y), 100.0f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fills, FillGeometryTest, ::testing::ValuesIn(kFills),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UiTest, RadialFillOfAWideRectStaysInsideIt) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Fill", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {400, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.5f);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    // Equal angles do not sweep equal areas in a 4:1 rect, but half a turn still covers half of it
    // by symmetry: 20000 of 40000.
    EXPECT_NEAR(mesh.Area(), 400.0f * 100.0f * 0.5f, 1e-2f);
}

TEST_F(UiTest, SlicedSpriteKeepsItsBorders) {
    Canvas* canvas = MakeCanvas();
    SpriteAtlas atlas(128, 128);
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    // The border order is left, bottom, right, top. The unequal bottom and top values (8 and 24)
    // would expose a swap.
    auto sprite = atlas.Add("Panel", 64, 64, pixels.data(), {16, 8, 16, 24});
    Image* image = MakeImage("Panel", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {300, 100});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    UiMesh mesh;
    image->PopulateMesh(mesh);
    std::set<float> xs, ys;
    for (const UiVertex& v : mesh.vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
    }
    // Sets collapse repeated coordinates to the distinct grid lines. Borders keep their size while
    // the middle stretches: -150 + 16 = -134 across, and -50 + 8 = -42 and 50 - 24 = 26 upward.
    // The comparison is exact, so vertices on one grid line must have identical values.
    EXPECT_EQ(xs, (std::set<float>{-150, -134, 134, 150}));
    EXPECT_EQ(ys, (std::set<float>{-50, -42, 26, 50}));
    // Four lines each way make 3 x 3 cells, with two triangles per cell.
    EXPECT_EQ(mesh.triangleCount(), 18u);
    // Texture coordinates at the inner corner: the border's share of the sprite.
    Vector2 uv = sprite->UvAt(16.0f / 64.0f, 8.0f / 64.0f);
    bool found = false;
    for (const UiVertex& v : mesh.vertices)
        found |= v.position == Vector2(-134, -42) && v.uv == uv;
    EXPECT_TRUE(found);
}

TEST_F(UiTest, BottomEdgeDrawsADarkerBandUnderTheFace) {
    Canvas* canvas = MakeCanvas();
    Image* button =
        MakeImage("Button", &Root(canvas), {0.5f, 0.5f}, {0, 0}, {300, 120}, {0.4f, 0.8f, 0.2f, 1});
    button->SetCornerRadius(30);
    button->SetBottomEdge(16);
    UiMesh mesh;
    button->PopulateMesh(mesh);
    // Must stop the test on failure, since vertex 4 is read below.
    ASSERT_EQ(mesh.vertices.size(), 8u); // the band, then the face
    const UiVertex& band = mesh.vertices[0];
    const UiVertex& face = mesh.vertices[4];
    EXPECT_LT(band.color[1], face.color[1]);
    // The face's rounded shape sits 16 higher and is 16 shorter.
    EXPECT_NEAR(face.shape.w, 52.0f, 1e-4f);
    // shape.w holds half the height: 120 / 2 = 60 for the band and (120 - 16) / 2 = 52 for the
    // face.
    EXPECT_NEAR(band.shape.w, 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(face.params.y, 30.0f);
    // Subtracting a vertex's offset within the shape from its position gives the shape's centre.
    // The face spans -44 to 60, so that centre is 8.
    float faceCentre = face.position.y - face.shape.y;
    EXPECT_NEAR(faceCentre, 8.0f, 1e-4f);
}

} // namespace
