// CPU cost of a busy frame's particles and batching (200 sprites, 20 meshes, 50,000 live
// particles), next to a plain loop that only writes the same vertex data: the least any
// batching could cost. Rasterising is left out: it is the GPU's (or, headless,
// SDL's software renderer's) share of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

constexpr int kSprites = 200;
constexpr int kMeshes = 20;
constexpr int kParticleSystems = 5;
constexpr int kParticlesEach = 10000;
constexpr float kFrame = 1.0f / 60;

// The frame: sprites of two textures over four sorting orders, tiled meshes above them and
// particle systems on top, every particle living far longer than the run.
struct BusyScene {
    BusyScene() {
        Screen::SetSize(1024, 768);
        Scene& scene = engine.LoadEmptyScene("Bench");
        const std::shared_ptr<Sprite> sprites[2] = {
            Sprite::FromTexture(Texture::Create(32, 32, {1, 0, 0, 1})),
            Sprite::FromTexture(Texture::Create(32, 32, {0, 0, 1, 1}))};
        for (int i = 0; i < kSprites; ++i) {
            GameObject& object = scene.CreateObject("sprite");
            object.SetPosition(
                {static_cast<float>(i % 20) * 0.6f - 6, static_cast<float>(i / 20) * 0.9f - 4.5f, 0});
            object.SetLocalRotation(static_cast<float>(i * 7));
            auto& renderer = object.AddComponent<SpriteRenderer>();
            renderer.SetSprite(sprites[i % 2]);
            renderer.SetSortingOrder(i % 2 * 2 + i % 4 / 2);  // four orders: runs of each texture
        }
        auto mesh = Mesh::Create();
        mesh->SetVertices({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->SetUv({{0, 0}, {2.5f, 0}, {2.5f, 2.5f}, {0, 2.5f}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        auto material = Material::Create("Tiles");
        material->mainTexture = Texture::Create(16, 16, {0, 1, 0, 1});
        for (int i = 0; i < kMeshes; ++i) {
            GameObject& object = scene.CreateObject("mesh");
            object.SetPosition({static_cast<float>(i) * 0.6f - 6, 3.5f, 0});
            object.AddComponent<MeshFilter>().SetMesh(mesh);
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.SetSharedMaterial(material);
            renderer.SetSortingOrder(10);
        }
        for (int i = 0; i < kParticleSystems; ++i) {
            GameObject& object = scene.CreateObject("particles");
            object.SetPosition({static_cast<float>(i) * 2.5f - 5, 0, 0});
            auto& particles = object.AddComponent<ParticleSystem>();
            ParticleSettings& s = particles.settings;
            s.maxParticles = kParticlesEach;
            s.emissionRate = 0;
            s.startLifetime = {1e6f, 1e6f};
            s.startSpeed = {0.001f, 0.01f};
            s.startSize = {0.05f, 0.15f};
            s.shapeRadius = 2;
            s.gravityModifier = 0.0001f;
            s.sizeOverLifetime = Curve::Linear(1, 0.5f);
            s.colorOverLifetime = Gradient::Linear({1, 1, 1, 1}, {1, 0.5f, 0, 0});
            particles.SetSortingOrder(20);
            particles.Emit(kParticlesEach);
        }
    }

    Engine engine;
};

BusyScene& Busy() {
    static BusyScene busy;
    return busy;
}

void BM_ParticlesAndBatching(benchmark::State& state) {
    Scene& scene = *Busy().engine.ActiveScene();
    DrawList list;
    for (auto _ : state) {
        FrameBuilder::AdvanceParticles(scene, kFrame);
        FrameBuilder::Build(&scene, list, {0, 0, 0, 1});
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["draw_calls"] = static_cast<double>(list.DrawCallCount());
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_ParticlesAndBatching)->Unit(benchmark::kMicrosecond);

// The two halves of the above, to see where the time goes.
void BM_ParticlesOnly(benchmark::State& state) {
    Scene& scene = *Busy().engine.ActiveScene();
    for (auto _ : state) FrameBuilder::AdvanceParticles(scene, kFrame);
}
BENCHMARK(BM_ParticlesOnly)->Unit(benchmark::kMicrosecond);

void BM_BatchingOnly(benchmark::State& state) {
    Scene& scene = *Busy().engine.ActiveScene();
    DrawList list;
    for (auto _ : state) {
        FrameBuilder::Build(&scene, list, {0, 0, 0, 1});
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_BatchingOnly)->Unit(benchmark::kMicrosecond);

// The plain loop: each quad from a centre, a half size and a colour already at hand. GCC's
// loop vectoriser at -O3 makes this very loop about five times slower (shuffling the 20-byte
// vertices), so it is kept out: the limit is the best a plain loop does.
[[gnu::noinline, gnu::optimize("no-tree-loop-vectorize")]] void WriteQuads(DrawVertex* v, const float* x,
                                                                           const float* y, const float* half,
                                                                           const Rgba8* color, size_t quads) {
    for (size_t i = 0; i < quads; ++i, v += 4) {
        const float h = half[i], cx = x[i], cy = y[i];
        const Rgba8 c = color[i];
        v[0] = {cx - h, cy + h, c.r, c.g, c.b, c.a, 0, 1};
        v[1] = {cx + h, cy + h, c.r, c.g, c.b, c.a, 1, 1};
        v[2] = {cx + h, cy - h, c.r, c.g, c.b, c.a, 1, 0};
        v[3] = {cx - h, cy - h, c.r, c.g, c.b, c.a, 0, 0};
    }
}

// As many quads as the frame draws, with their inputs ready, and the memory to write them to.
// (The frame writes no indices for them either: unbroken runs of quads share indices kept
// between frames.)
struct PlainQuads {
    explicit PlainQuads(size_t quads) : x(quads), y(quads), half(quads), color(quads), vertices(quads * 4) {
        for (size_t i = 0; i < quads; ++i) {
            x[i] = static_cast<float>(i % 1024);
            y[i] = static_cast<float>(i % 768);
            half[i] = 3 + static_cast<float>(i % 5);
            color[i] = {static_cast<uint8_t>(i), 255, static_cast<uint8_t>(i >> 8), 255};
        }
    }
    void Write() {
        WriteQuads(vertices.data(), x.data(), y.data(), half.data(), color.data(), x.size());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    std::vector<float> x, y, half;
    std::vector<Rgba8> color;
    std::vector<DrawVertex> vertices;
};

size_t FrameQuads() {
    DrawList frame;
    FrameBuilder::Build(Busy().engine.ActiveScene(), frame, {0, 0, 0, 1});
    return frame.Vertices().size() / 4;
}

void BM_PlainVertexWrites(benchmark::State& state) {
    PlainQuads plain(FrameQuads());
    for (auto _ : state) plain.Write();
}
BENCHMARK(BM_PlainVertexWrites)->Unit(benchmark::kMicrosecond);

// The ratio itself. Other work on the machine comes and goes, so the frame and the plain loop
// take turns, each pair timed under the same conditions, and the median pair's ratio counts.
void BM_FrameOverPlainLoop(benchmark::State& state) {
    Scene& scene = *Busy().engine.ActiveScene();
    DrawList list;
    PlainQuads plain(FrameQuads());
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        FrameBuilder::AdvanceParticles(scene, kFrame);
        FrameBuilder::Build(&scene, list, {0, 0, 0, 1});
        benchmark::DoNotOptimize(list.Vertices().data());
        const auto middle = Clock::now();
        plain.Write();
        const auto end = Clock::now();
        ratios.push_back(std::chrono::duration<double>(middle - start).count() /
                         std::chrono::duration<double>(end - middle).count());
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    // Reported as a counter only: Google Benchmark also runs this with a single cold iteration
    // first, whose ratio would mislead if printed. Target: at most 2.
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_FrameOverPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skew

BENCHMARK_MAIN();
