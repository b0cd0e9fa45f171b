// Our full physics step (Box2D step, events, trigger pass, write-back to objects) against a bare
// Box2D step of the same world built directly. Resting piles of 40 boxes and circles on a floor,
// every fourth body carrying a trigger and a script that listens to everything; 400 bodies are
// ten such piles side by side, so that any growth of the ratio comes from our code and not from
// a denser scene. One dense block of 400 is measured too. Each runs with sleeping allowed (the
// piles settle, mostly asleep) and with sleeping off (the solver works every step).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using namespace skew;

constexpr int kPileBodies = 40;
constexpr int kColumnHeight = 10;
constexpr int kSettleSteps = 1500;  // 30 s: long enough for the big block to fall asleep
constexpr float kSpacing = 1.2f;
constexpr float kPileGap = 25;  // between pile centres: the piles spread but never meet
constexpr float kTriggerRadius = 0.6f;

// Where the i-th body of a pile starts, and what it is.
struct Piece {
    Vec2 at;
    bool isBox;
    bool carriesTrigger;
};

// Columns of kColumnHeight, staggered a little so that they fall into a pile.
void AddBlock(std::vector<Piece>& pieces, int bodies, float centre) {
    const int columns = bodies / kColumnHeight;
    for (int i = 0; i < bodies; ++i) {
        const int column = i % columns, row = i / columns;
        const float x = centre + (column - columns / 2.0f) * kSpacing + (row % 2 ? 0.1f : -0.1f);
        pieces.push_back({{x, 0.5f + row * kSpacing}, (i + row) % 2 == 0, i % 4 == 0});
    }
}

std::vector<Piece> Layout(int bodies, bool oneBlock) {
    std::vector<Piece> pieces;
    if (oneBlock) {
        AddBlock(pieces, bodies, 0);
    } else {
        const int piles = bodies / kPileBodies;
        for (int pile = 0; pile < piles; ++pile)
            AddBlock(pieces, kPileBodies, (pile - (piles - 1) / 2.0f) * kPileGap);
    }
    return pieces;
}

float FloorHalfWidth(int bodies, bool oneBlock) {
    return oneBlock ? bodies / kColumnHeight * kSpacing : (bodies / kPileBodies) * kPileGap / 2 + 10;
}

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

    OurPile(int bodies, bool sleeping, bool oneBlock) {
        RegisterPhysicsComponentTypes();
        ComponentTypes::Register<Listener>("Listener");
        ObjectTemplate floor{.name = "floor"};
        floor.With("BoxCollider", {{"size", Vec2{2 * FloorHalfWidth(bodies, oneBlock), 1}}});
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
        for (const Piece& piece : Layout(bodies, oneBlock)) {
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

    RawPile(int bodies, bool sleeping, bool oneBlock) {
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.5f);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(FloorHalfWidth(bodies, oneBlock), 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(&floorShape, 1);
        for (const Piece& piece : Layout(bodies, oneBlock)) {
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
    void Step() {
        world.Step(PhysicsWorld::kFixedStep, PhysicsWorld::kVelocityIterations,
                   PhysicsWorld::kPositionIterations);
    }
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
    OurPile pile(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) pile.physics.StepOnce();
    long heard = 0;
    for (const Listener* listener : pile.listeners) heard += listener->heard;
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(heard) / state.iterations());
}

void RawStep(benchmark::State& state) {
    RawPile pile(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    for (auto _ : state) pile.Step();
}

// Arguments: bodies, 1 when sleeping is allowed, 1 for one dense block instead of piles of 40.
void Cases(benchmark::internal::Benchmark* benchmark) {
    for (const int sleeping : {1, 0}) {
        benchmark->Args({40, sleeping, 0});
        benchmark->Args({400, sleeping, 0});
        benchmark->Args({400, sleeping, 1});
    }
    benchmark->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(false);
}
BENCHMARK(OurStep)->Apply(Cases);
BENCHMARK(RawStep)->Apply(Cases);

// Keeps the fastest repetition of each: the machine is shared, and noise only ever adds time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            auto [it, added] = fastest.try_emplace(run.run_name.function_name + "/" + run.run_name.args,
                                                   run.GetAdjustedRealTime());
            if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const auto& [bodies, oneBlock] : {std::pair{40, false}, {400, false}, {400, true}}) {
        const OurPile ours(bodies, true, oneBlock);
        const RawPile raw(bodies, true, oneBlock);
        int asleep = 0;
        for (const GameObject* piece : ours.pieces) asleep += piece->GetComponent<RigidBody>()->IsSleeping();
        std::printf("%d bodies%s settled: %d asleep, largest difference from the raw world %g\n", bodies,
                    oneBlock ? " in one block" : "", asleep, LargestDifference(ours, raw));
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* sleeping : {"1", "0"}) {
        for (const char* layout : {"40/%s/0", "400/%s/0", "400/%s/1"}) {
            char args[32];
            std::snprintf(args, sizeof args, layout, sleeping);
            const auto ours = reporter.fastest.find(std::string("OurStep/") + args);
            const auto raw = reporter.fastest.find(std::string("RawStep/") + args);
            if (ours == reporter.fastest.end() || raw == reporter.fastest.end()) continue;
            std::printf("%-10s sleeping %-7s ours %8.2f us  raw %8.2f us  ratio %.2f\n", args,
                        sleeping[0] == '1' ? "allowed" : "off", ours->second, raw->second,
                        ours->second / raw->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
