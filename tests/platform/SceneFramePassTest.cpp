#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/HierarchyOrder.h"

namespace skew {
namespace {

// Notes its object's name when asked to draw.
class NamingRenderer : public Renderer {
public:
    static std::vector<std::string>& Drawn() {
        static std::vector<std::string> drawn;
        return drawn;
    }
    void Draw(DrawList&) override { Drawn().push_back(Object().Name()); }
};

// Notes its object's name on every frame event and runs what it was given to do then.
class Updater : public Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::function<void()> onUpdate;
    void OnUpdate() override {
        Journal().push_back(Object().Name());
        if (onUpdate) onUpdate();
    }
};

// Hears nothing of the frame: the engine's default handlers run once, then it is left out.
class Deaf : public Component {
public:
    static int& Starts() {
        static int starts = 0;
        return starts;
    }
    void OnStart() override { ++Starts(); }
};

// The scene's lists of what a frame draws and advances follow every way a component comes
// into or out of a frame: creation, its object's activation (its own or a parent's), its
// enabled flag, reparenting under an inactive parent, and destruction, late or immediate.
class SceneFramePassTest : public ::testing::Test {
protected:
    std::vector<std::string> DrawnNow() {
        NamingRenderer::Drawn().clear();
        DrawList list;
        FrameBuilder::Build(&m_scene, list, {});
        return NamingRenderer::Drawn();
    }
    NamingRenderer& Add(const std::string& name, GameObject* parent = nullptr) {
        return m_scene.CreateObject(name, parent).AddComponent<NamingRenderer>();
    }
    Engine m_engine;
    Scene& m_scene = m_engine.LoadEmptyScene();
};

TEST_F(SceneFramePassTest, DrawsTheActiveAndEnabledInCreationOrder) {
    GameObject& group = m_scene.CreateObject("group");
    NamingRenderer& a = Add("a");
    NamingRenderer& b = Add("b", &group);
    NamingRenderer& c = Add("c");
    GameObject& off = m_scene.CreateObject("off");
    off.SetActive(false);
    const struct {
        const char* step;
        std::function<void()> change;
        std::vector<std::string> drawn;
    } steps[] = {
        {"all made", [] {}, {"a", "b", "c"}},
        {"a disabled", [&] { a.SetEnabled(false); }, {"b", "c"}},
        {"a enabled again, back in its place", [&] { a.SetEnabled(true); }, {"a", "b", "c"}},
        {"parent of b off", [&] { group.SetActive(false); }, {"a", "c"}},
        {"b disabled under the inactive parent", [&] { b.SetEnabled(false); }, {"a", "c"}},
        {"parent on, b still disabled", [&] { group.SetActive(true); }, {"a", "c"}},
        {"b enabled", [&] { b.SetEnabled(true); }, {"a", "b", "c"}},
        {"c moved under an inactive object", [&] { c.Object().SetParent(&off); }, {"a", "b"}},
        {"made under an inactive object", [&] { Add("d", &off); }, {"a", "b"}},
        {"the inactive object on", [&] { off.SetActive(true); }, {"a", "b", "c", "d"}},
        {"a destroyed, at the frame's end", [&] { m_scene.Destroy(a); }, {"b", "c", "d"}},
        {"the frame ends", [&] { m_scene.FlushDestroyed(); }, {"b", "c", "d"}},
        {"c's object destroyed at once", [&] { m_scene.DestroyImmediate(c.Object()); }, {"b", "d"}},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(DrawnNow(), s.drawn) << s.step;
    }
}

// As a walk over every component in creation order would: one switched on during the pass is
// reached when it comes later, not when it came earlier; one switched off before its turn is
// not reached; one made during the pass waits for its start.
TEST_F(SceneFramePassTest, AFramePassReachesWhatIsActiveWhenItsTurnComes) {
    Updater::Journal().clear();
    GameObject& early = m_scene.CreateObject("early");
    early.AddComponent<Updater>();
    GameObject& a = m_scene.CreateObject("a");
    auto& first = a.AddComponent<Updater>();
    a.AddComponent<Deaf>();
    GameObject& late = m_scene.CreateObject("late");
    late.AddComponent<Updater>();
    GameObject& gone = m_scene.CreateObject("gone");
    gone.AddComponent<Updater>();
    m_engine.RunFrame(1.0f / 60);
    ASSERT_EQ(Updater::Journal(), (std::vector<std::string>{"early", "a", "late", "gone"}));

    early.SetActive(false);
    late.SetActive(false);
    Updater::Journal().clear();
    first.onUpdate = [&] {
        early.SetActive(true);
        late.SetActive(true);
        gone.SetActive(false);
        m_scene.CreateObject("made").AddComponent<Updater>();
    };
    m_engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Updater::Journal(), (std::vector<std::string>{"a", "late"}));
    first.onUpdate = nullptr;
    Updater::Journal().clear();
    m_engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Updater::Journal(), (std::vector<std::string>{"early", "a", "late", "made"}));
    EXPECT_EQ(Deaf::Starts(), 1);
}

TEST_F(SceneFramePassTest, AdvancesOnlyActiveParticleSystems) {
    GameObject& on = m_scene.CreateObject("on");
    GameObject& off = m_scene.CreateObject("off");
    auto& running = on.AddComponent<ParticleSystem>();
    auto& waiting = off.AddComponent<ParticleSystem>();
    off.SetActive(false);
    for (ParticleSystem* system : {&running, &waiting}) system->Emit({.position = {0, 0}, .velocity = {1, 0}});
    FrameBuilder::AdvanceParticles(m_scene, 0.5f);
    EXPECT_GT(running.ParticlePosition(0).x, 0.0f);
    EXPECT_EQ(waiting.ParticlePosition(0).x, 0.0f);
    off.SetActive(true);
    FrameBuilder::AdvanceParticles(m_scene, 0.5f);
    EXPECT_GT(waiting.ParticlePosition(0).x, 0.0f);
}

TEST_F(SceneFramePassTest, HierarchyOrderFollowsEveryChangeOfTheHierarchy) {
    GameObject& first = m_scene.CreateObject("first");
    GameObject& second = m_scene.CreateObject("second");
    GameObject& child = m_scene.CreateObject("child", &first);
    EXPECT_LT(HierarchyOrder::Of(first), HierarchyOrder::Of(child));
    EXPECT_LT(HierarchyOrder::Of(child), HierarchyOrder::Of(second));
    child.SetParent(&second);  // now after second
    EXPECT_LT(HierarchyOrder::Of(second), HierarchyOrder::Of(child));
    GameObject& late = m_scene.CreateObject("late", &first);  // between first and second
    EXPECT_LT(HierarchyOrder::Of(late), HierarchyOrder::Of(second));
    EXPECT_GT(HierarchyOrder::Of(late), HierarchyOrder::Of(first));
    m_scene.DestroyImmediate(first);
    EXPECT_EQ(HierarchyOrder::Of(second), 0);
    EXPECT_EQ(HierarchyOrder::Of(child), 1);
}

}  // namespace
}  // namespace skew
