#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Texture.h"
#include "platform/render/TiledGeometry.h"

namespace skew {
namespace {

// A software rasteriser over a surface of its own, as screenshots draw.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// A disc and a box whose texture repeats over them as the block meshes' does (coordinates from
// the shape's own position, scaled), moved to many places in small odd steps: the cuts along the
// repeat lines land on every sort of rounding. Every geometry call must be taken.
TEST(RenderRepeatedTextureTest, MeshesAtManyPlacesAreDrawnWithoutARefusedCall) {
    SoftwareTarget target(320, 240);
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    SdlDrawer drawer(target.renderer);
    Texture wood(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) wood.SetPixel(x, y, {x / 15.0f, y / 15.0f, 0.5f, 1});

    std::vector<Vec2> disc{{0, 0}};
    std::vector<uint32_t> discTriangles;
    constexpr int kRim = 24;
    for (int i = 0; i < kRim; ++i) {
        const float a = 2 * 3.14159265f * i / kRim;
        disc.push_back({std::cos(a), std::sin(a)});
        discTriangles.insert(discTriangles.end(), {0u, 1u + i, 1u + (i + 1) % kRim});
    }
    const std::vector<Vec2> box{{-1.3f, -0.7f}, {1.3f, -0.7f}, {1.3f, 0.7f}, {-1.3f, 0.7f}};
    const std::vector<uint32_t> boxTriangles{0, 1, 2, 2, 3, 0};
    const struct {
        const char* what;
        const std::vector<Vec2>& shape;
        const std::vector<uint32_t>& triangles;
    } shapes[] = {{"disc", disc, discTriangles}, {"box", box, boxTriangles}};

    const Color white[1] = {{1, 1, 1, 1}};
    int frames = 0;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.what);
        for (float repeat : {0.37f, 0.5f, 0.8f, 1.0f, 1.9f}) {
            for (int step = 0; step < 60; ++step) {
                const Vec2 at{-3 + step * 0.1037f, -2 + step * 0.0713f};
                std::vector<Vec2> screen, uvs;
                for (Vec2 p : shape.shape) {
                    const Vec2 world{p.x + at.x, p.y + at.y};
                    screen.push_back({160 + world.x * 40, 120 + world.y * 40});
                    uvs.push_back({world.x / repeat, world.y / repeat});
                }
                DrawList list;
                list.Begin(320, 240);
                list.AddTriangles(&wood, {}, screen, uvs, white, shape.triangles);
                // And cut beforehand, as a mesh renderer keeps its cut from frame to frame.
                TiledGeometry cut;
                cut.Cut(screen, uvs, white, shape.triangles);
                list.AddTriangles(&wood, {0, 1}, cut.positions, cut.uvs, cut.colors, cut.indices);
                list.Finish();
                for (const DrawVertex& v : list.Vertices()) {
                    ASSERT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1)
                        << v.u << ", " << v.v << " at " << at.x << ", " << at.y << " repeat " << repeat;
                }
                drawer.Draw(list);
                ASSERT_EQ(drawer.LastRefusedCalls(), 0)
                    << SDL_GetError() << " at " << at.x << ", " << at.y << " repeat " << repeat;
                ++frames;
            }
        }
    }
    EXPECT_EQ(frames, 2 * 5 * 60);
}

}  // namespace
}  // namespace skew

namespace skew {
namespace {

// The background blocks' meshes are cut along their texture's repeats into pieces of many sizes;
// the drawer cuts large pieces again for the software rasteriser. A piece cut again next to one
// left whole puts corners in the middle of the other's edge, and the rasteriser leaves a dotted
// seam of whatever lies beneath along it (seen across the castle wall of the third game). Boxes
// made as the background blocks make theirs (the texture repeating every 10 units, cut in the
// block's own units, then placed on a 1024 x 768 screen): no pixel inside may show the red beneath.
TEST(RenderRepeatedTextureTest, ACutBoxShowsNoSeamOfWhatLiesBeneath) {
    constexpr int kWidth = 1024, kHeight = 768;
    constexpr float kScale = 75;  // pixels a unit
    SoftwareTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    SdlDrawer drawer(target.renderer);
    Texture stone(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) stone.SetPixel(x, y, {0.5f, 0.5f, 0.5f, 1});
    const Color white[1] = {{1, 1, 1, 1}};
    const std::vector<uint32_t> triangles{0, 2, 1, 2, 3, 1};
    const struct {
        float w, h;   // the box in units
        Vec2 centre;  // where it stands (its texture follows it), in units from the screen's middle
    } cases[] = {
        {7.8236699f, 4.0963555f, {0, -4.0977650f}},  // the castle wall
        {7.8236699f, 4.0963555f, {-0.73f, 1.31f}},
        {5.31f, 3.07f, {-1.13f, 0.42f}},
        {12.4f, 0.37f, {0.3f, 2.2f}},   // a long plank
        {0.41f, 8.6f, {-4.7f, -0.3f}},  // a tall post
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.centre.x << ", " << c.centre.y);
        const std::vector<Vec2> local{{-c.w / 2, -c.h / 2}, {c.w / 2, -c.h / 2}, {-c.w / 2, c.h / 2}, {c.w / 2, c.h / 2}};
        std::vector<Vec2> uvs;
        for (Vec2 p : local) uvs.push_back({c.centre.x + 0.1f * p.x, c.centre.y + 0.1f * p.y});
        TiledGeometry cut;
        cut.Cut(local, uvs, white, triangles);
        std::vector<Vec2> screen;
        for (Vec2 p : cut.positions)
            screen.push_back({kWidth / 2 + (p.x + c.centre.x) * kScale, kHeight / 2 + (p.y + c.centre.y) * kScale});
        DrawList list;  // y up, as the game's camera gives it; the rows below count from the top
        list.Begin(kWidth, kHeight);
        list.clearColor = {1, 0, 0, 1};
        list.AddTriangles(&stone, {}, screen, cut.uvs, cut.colors, cut.indices);
        list.Finish();
        drawer.Draw(list);
        ASSERT_EQ(drawer.LastRefusedCalls(), 0) << SDL_GetError();
        SDL_RenderFlush(target.renderer);
        const float x0 = kWidth / 2 + (c.centre.x - c.w / 2) * kScale, x1 = kWidth / 2 + (c.centre.x + c.w / 2) * kScale;
        const float y0 = kHeight / 2 - (c.centre.y + c.h / 2) * kScale, y1 = kHeight / 2 - (c.centre.y - c.h / 2) * kScale;
        int seam = 0;
        const auto* pixels = static_cast<const uint32_t*>(target.surface->pixels);
        const int pitch = target.surface->pitch / 4;
        for (int y = std::max(0, static_cast<int>(y0) + 2); y < std::min(kHeight, static_cast<int>(y1) - 1); ++y)
            for (int x = std::max(0, static_cast<int>(x0) + 2); x < std::min(kWidth, static_cast<int>(x1) - 1); ++x)
                if (pixels[y * pitch + x] == 0xffff0000u) ++seam;
        EXPECT_EQ(seam, 0);
    }
}

}  // namespace
}  // namespace skew
