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
