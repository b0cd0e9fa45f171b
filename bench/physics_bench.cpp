// Our full physics step (Box2D step, events, trigger pass, write-back to objects) against a bare
// Box2D step of the same world built directly. A resting pile of boxes and circles on a floor,
// with every fourth body carrying a trigger; run with sleeping allowed (the pile settles asleep)
// and with sleeping off (the solver works every step).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using namespace skew;

constexpr int kColumnHeight = 10;
constexpr int kSettleSteps = 1500;  // 30 s: long enough for the big pile to fall asleep
constexpr float kSpacing = 1.2f;
constexpr float kTriggerRadius = 0.6f;

// Where the i-th body of a pile starts, and what it is.
struct Piece {
    Vec2 at;
    bool isBox;
    bool carriesTrigger;
};

std::vector<Piece> Layout(int bodies) {
    std::vector<Piece> pieces;
    const int columns = bodies / kColumnHeight;
    for (int i = 0; i < bodies; ++i) {
        const int column = i % columns, row = i / columns;
        const float x = (column - columns / 2.0f) * kSpacing + (row % 2 ? 0.1f : -0.1f);
        pieces.push_back({{x, 0.5f + row * kSpacing}, (i + row) % 2 == 0, i % 4 == 0});
    }
    return pieces;
}

float FloorHalfWidth(int bodies) { return bodies / kColumnHeight * kSpacing; }

// A game script on the bodies that carry triggers: it hears everything.
class Listener : public Component {
public:
    void OnContactBegin(const Contact&) override { ++heard; }
    void OnContactStay(const Contact&) override { ++heard; }
    void OnContactEnd(const Contact&) override { ++heard; }
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
    long heard = 0;
};

// Built from templates, as levels are, so each fixture is made once, in the raw pile's order.
struct OurPile {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("bench");
    PhysicsWorld& physics = scene.Physics();
    std::vector<GameObject*> pieces;
    std::vector<Listener*> listeners;

    OurPile(int bodies, bool sleeping) {
        RegisterPhysicsComponentTypes();
        ComponentTypes::Register<Listener>("Listener");
        ObjectTemplate floor{.name = "floor"};
        floor.With("BoxCollider", {{"size", Vec2{2 * FloorHalfWidth(bodies), 1}}});
        scene.Instantiate(floor, {0, -0.5f}, 0);
        const TemplateFields body{{"sleepMode", std::string(sleeping ? "startAwake" : "neverSleep")}};
        ObjectTemplate box{.name = "box"}, ball{.name = "ball"};
        box.With("RigidBody", body).With("BoxCollider", {{"size", Vec2{0.8f, 0.8f}}});
        ball.With("RigidBody", body).With("CircleCollider", {{"radius", 0.4f}});
        const ObjectTemplate sensor = ObjectTemplate{.name = "sensor"}.With(
            "CircleCollider", {{"radius", kTriggerRadius}, {"isTrigger", true}});
        ObjectTemplate scriptedBox = box, scriptedBall = ball;
        scriptedBox.With("Listener").Child(sensor);
        scriptedBall.With("Listener").Child(sensor);
        for (const Piece& piece : Layout(bodies)) {
            const ObjectTemplate& kind = piece.carriesTrigger ? (piece.isBox ? scriptedBox : scriptedBall)
                                                              : (piece.isBox ? box : ball);
            GameObject& object = scene.Instantiate(kind, piece.at, 0);
            pieces.push_back(&object);
            if (piece.carriesTrigger) listeners.push_back(object.GetComponent<Listener>());
        }
        for (int i = 0; i < kSettleSteps; ++i) physics.StepOnce();
    }
};

struct RawPile {
    b2World world{b2Vec2(PhysicsWorld::kDefaultGravity.x, PhysicsWorld::kDefaultGravity.y)};
    std::vector<b2Body*> pieces;

    RawPile(int bodies, bool sleeping) {
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.5f);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(FloorHalfWidth(bodies), 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1);
        for (const Piece& piece : Layout(bodies)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(piece.at.x, piece.at.y);
            def.allowSleep = sleeping;
            b2Body* body = world.CreateBody(&def);
            pieces.push_back(body);
            b2PolygonShape box;
            box.SetAsBox(0.4f, 0.4f);
            b2CircleShape ball;
            ball.m_radius = 0.4f;
            body->CreateFixture(piece.isBox ? static_cast<const b2Shape*>(&box) : &ball, 1);
            if (piece.carriesTrigger) {
                b2CircleShape sensorShape;
                sensorShape.m_radius = kTriggerRadius;
                b2FixtureDef sensor;
                sensor.shape = &sensorShape;
                sensor.density = 1;
                sensor.isSensor = true;
                body->CreateFixture(&sensor);
            }
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() { world.Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

// The two piles must be the same world, or the comparison means nothing.
float LargestDifference(const OurPile& ours, const RawPile& raw) {
    float largest = 0;
    for (size_t i = 0; i < ours.pieces.size(); ++i) {
        const b2Vec2 there = raw.pieces[i]->GetPosition();
        const Vec2 here = ours.pieces[i]->Position().XY();
        largest = std::max({largest, std::fabs(here.x - there.x), std::fabs(here.y - there.y)});
    }
    return largest;
}

void OurStep(benchmark::State& state) {
    OurPile pile(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) pile.physics.StepOnce();
    long heard = 0;
    for (const Listener* listener : pile.listeners) heard += listener->heard;
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(heard) / state.iterations());
}

void RawStep(benchmark::State& state) {
    RawPile pile(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) pile.Step();
}

// range(0): bodies; range(1): 1 when sleeping is allowed.
BENCHMARK(OurStep)->ArgsProduct({{40, 400}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(RawStep)->ArgsProduct({{40, 400}, {1, 0}})->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const int bodies : {40, 400}) {
        const OurPile ours(bodies, true);
        const RawPile raw(bodies, true);
        int asleep = 0;
        for (const GameObject* piece : ours.pieces) asleep += piece->GetComponent<RigidBody>()->IsSleeping();
        std::printf("%d bodies settled: %d asleep, largest difference from the raw pile %g\n", bodies, asleep,
                    LargestDifference(ours, raw));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* bodies : {"40", "400"}) {
        for (const char* sleeping : {"1", "0"}) {
            const std::string args = std::string("/") + bodies + "/" + sleeping;
            const auto ours = reporter.times.find("OurStep" + args), raw = reporter.times.find("RawStep" + args);
            if (ours == reporter.times.end() || raw == reporter.times.end()) continue;
            std::printf("%4s bodies, sleeping %-7s ours %8.2f us  raw %8.2f us  ratio %.2f\n", bodies,
                        sleeping[0] == '1' ? "allowed" : "off", ours->second, raw->second, ours->second / raw->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
