// Paints the desktop icon: a plank balanced on a wedge under an evening-blue sky, a box and a ball
// resting on it, on a rounded tile. Usage: skewpoise-icon OUTPUT.png [SIZE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace {

using skew::Color;
using skew::Vec2;

// A shape of the picture: an inside test in the unit square (y upwards) and its colour at a point.
struct Layer {
    std::function<bool(Vec2)> inside;
    std::function<Color(Vec2)> color;
};

bool InsideConvex(const std::vector<Vec2>& corners, Vec2 p) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// A rectangle of half extents (w, h) about a centre, turned by `degrees`; `grow` widens it for an outline.
std::vector<Vec2> Box(Vec2 centre, float w, float h, float degrees, float grow = 0) {
    const float turn = degrees * 3.14159265f / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    std::vector<Vec2> corners;
    for (const Vec2 local : {Vec2{-w - grow, -h - grow}, Vec2{w + grow, -h - grow}, Vec2{w + grow, h + grow},
                             Vec2{-w - grow, h + grow}}) {
        corners.push_back({centre.x + local.x * c - local.y * s, centre.y + local.x * s + local.y * c});
    }
    return corners;
}

Layer Solid(std::function<bool(Vec2)> inside, Color color) {
    return {std::move(inside), [color](Vec2) { return color; }};
}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::vector<Layer> Picture() {
    const Color ink{0.13f, 0.1f, 0.12f, 1};
    std::vector<Layer> layers;
    // The tile: rounded corners, sky from deep blue at the top to warm light at the horizon.
    const auto tile = [](Vec2 p) {
        const float r = 0.17f;
        const float dx = std::max(std::abs(p.x - 0.5f) - (0.47f - r), 0.0f);
        const float dy = std::max(std::abs(p.y - 0.5f) - (0.47f - r), 0.0f);
        return dx * dx + dy * dy <= r * r;
    };
    layers.push_back({tile, [](Vec2 p) {
                          return Mix({0.98f, 0.83f, 0.55f, 1}, {0.16f, 0.33f, 0.62f, 1}, (p.y - 0.2f) / 0.75f);
                      }});
    // Ground.
    layers.push_back({[tile](Vec2 p) { return tile(p) && p.y < 0.2f + 0.03f * std::sin(p.x * 6); },
                      [](Vec2 p) { return Mix({0.2f, 0.42f, 0.2f, 1}, {0.33f, 0.6f, 0.28f, 1}, p.y / 0.2f); }});
    // The wedge the plank balances on.
    const std::vector<Vec2> wedge{{0.36f, 0.17f}, {0.64f, 0.17f}, {0.5f, 0.47f}};
    const std::vector<Vec2> wedgeRim{{0.33f, 0.15f}, {0.67f, 0.15f}, {0.5f, 0.5f}};
    layers.push_back(Solid([wedgeRim](Vec2 p) { return InsideConvex(wedgeRim, p); }, ink));
    layers.push_back({[wedge](Vec2 p) { return InsideConvex(wedge, p); },
                      [](Vec2 p) { return Mix({0.45f, 0.47f, 0.52f, 1}, {0.7f, 0.72f, 0.78f, 1}, p.x * 1.4f - 0.3f); }});
    // The plank, tipped a little.
    const float tilt = -7;
    const Vec2 plankCentre{0.5f, 0.5f};
    layers.push_back(Solid([=](Vec2 p) { return InsideConvex(Box(plankCentre, 0.38f, 0.028f, tilt, 0.014f), p); }, ink));
    layers.push_back({[=](Vec2 p) { return InsideConvex(Box(plankCentre, 0.38f, 0.028f, tilt), p); },
                      [](Vec2 p) {
                          const float grain = 0.5f + 0.5f * std::sin(p.x * 90 + std::sin(p.x * 13) * 3);
                          return Mix({0.78f, 0.5f, 0.24f, 1}, {0.9f, 0.64f, 0.34f, 1}, grain);
                      }});
    // A red box on the high left end, a yellow ball on the low right one.
    const float lift = std::tan(tilt * 3.14159265f / 180);
    const Vec2 boxCentre{0.29f, 0.5f + (0.29f - 0.5f) * lift + 0.028f + 0.1f};
    layers.push_back(Solid([=](Vec2 p) { return InsideConvex(Box(boxCentre, 0.1f, 0.1f, tilt, 0.014f), p); }, ink));
    layers.push_back({[=](Vec2 p) { return InsideConvex(Box(boxCentre, 0.1f, 0.1f, tilt), p); },
                      [=](Vec2 p) {
                          return Mix({0.72f, 0.12f, 0.14f, 1}, {0.95f, 0.3f, 0.28f, 1},
                                     (p.y - boxCentre.y) * 4 + (boxCentre.x - p.x) * 2 + 0.5f);
                      }});
    const float radius = 0.085f;
    const Vec2 ballCentre{0.72f, 0.5f + (0.72f - 0.5f) * lift + 0.028f + radius + 0.005f};
    const auto within = [](Vec2 centre, float r) {
        return [=](Vec2 p) { return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) <= r * r; };
    };
    layers.push_back(Solid(within(ballCentre, radius + 0.014f), ink));
    layers.push_back({within(ballCentre, radius), [=](Vec2 p) {
                          const float dx = p.x - (ballCentre.x - radius * 0.35f);
                          const float dy = p.y - (ballCentre.y + radius * 0.35f);
                          return Mix({1, 0.95f, 0.6f, 1}, {0.93f, 0.68f, 0.1f, 1}, std::sqrt(dx * dx + dy * dy) / radius);
                      }});
    return layers;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: skewpoise-icon OUTPUT.png [SIZE]\n", stderr);
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::fputs("skewpoise-icon: SIZE must be 16 to 4096\n", stderr);
        return 2;
    }
    const std::vector<Layer> layers = Picture();
    auto texture = skew::Texture::Create(size, size);
    constexpr int kSamples = 4;  // per axis: edges come out smooth
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
                    Color sample{0, 0, 0, 0};
                    for (const Layer& layer : layers)
                        if (layer.inside(p)) sample = layer.color(p);
                    // Premultiplied, so transparent samples do not darken the edge.
                    sum = {sum.r + sample.r * sample.a, sum.g + sample.g * sample.a, sum.b + sample.b * sample.a,
                           sum.a + sample.a};
                }
            }
            const float alpha = sum.a / (kSamples * kSamples);
            if (sum.a > 0) texture->SetPixel(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha});
        }
    }
    return texture->SavePng(argv[1]) ? 0 : 1;
}
