/*
 * Drives an Engine and checks the order in which a scene creates, starts, updates and destroys
 * what it holds, along with handles, poses, lookups and templates. Recorder components append
 * "tag:event" strings to one journal that they all share. A test takes the journal, which also
 * empties it, and compares the exact sequence since the last take. The journal is static and
 * outlives the engine of a single test, so the fixture clears it before each one. Tests of
 * handles, poses and lookups call the objects directly and run no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace skew {
namespace {

// Writes every event it receives into a shared journal, tagged with its own name.
class Recorder : public Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // An active object's component is created inside AddComponent, before the caller can set a
    // tag, so such an event reads "r:create".
    std::string tag = "r";
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroy() override { Note("destroy"); }
    // A template without a "tag" field leaves the current tag. Fields are applied before OnCreate,
    // which is why instantiated recorders already journal "root:create" and not "r:create".
    void ApplyTemplateFields(const TemplateFields& fields) override { tag = fields.Get<std::string>("tag", tag); }

private:
    void Note(const std::string& event) { Journal().push_back(tag + ":" + event); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Journal().clear();
        // Templates name their components by string, so the type has to be registered before the
        // first Instantiate.
        ComponentTypes::Register<Recorder>("Recorder");
    }
    // Returns the events so far and leaves the journal empty, so the next take holds only what
    // came after.
    std::vector<std::string> TakeJournal() { return std::exchange(Recorder::Journal(), {}); }
    Recorder& AddRecorder(GameObject& object, const std::string& tag) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.tag = tag;
        return recorder;
    }

    Engine engine;
    // Must stay declared after engine, since members are initialized in declaration order and this
    // one calls it. It names the scene loaded here, not whichever scene is active later.
    Scene& scene = engine.LoadEmptyScene();
};

TEST_F(SceneTest, FrameOrderRunsStepsThenStartThenUpdateThenLate) {
    AddRecorder(scene.CreateObject("a"), "a");
    AddRecorder(scene.CreateObject("b"), "b");
    TakeJournal();  // creation was immediate, with the default tag

    // A frame of 0.02 s is exactly one physics step. Each phase runs over both objects before the
    // next phase begins, so b has started before a gets its first update.
    engine.RunFrame(0.02f);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:step", "b:step", "a:start", "b:start", "a:update",
                                                       "b:update", "a:late", "b:late"}));
    // Start happens once, so the second frame has the same order without it.
    engine.RunFrame(0.02f);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:step", "b:step", "a:update", "b:update", "a:late",
                                                       "b:late"}));
}

TEST_F(SceneTest, PhysicsStepsFollowAccumulatedScaledTime) {
    struct Case {
        float frame;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60, 1, 60, 50},  // 1 s of 1/60 frames makes exactly 50 steps of 0.02
        {1.0f / 60, 0, 60, 0},   // a time scale of 0 stops the physics
        {1.0f / 60, 0.5f, 60, 25},
        {1.0f, 1, 1, 16},        // a long frame is capped at a third of a second
    };
    // The count is simulated time over 0.02: at half speed 1 s becomes 0.5 s, which is 25 steps.
    // The capped frame gives 0.333 / 0.02 = 16.7, of which only the 16 whole steps run. Rounding
    // errors summed over sixty frames must not cost the last step.
    for (const Case& c : cases) {
        // A fresh engine starts with no time accumulated, so the fraction of a step left by one
        // case cannot add to the next.
        Engine local;
        Scene& s = local.LoadEmptyScene();
        AddRecorder(s.CreateObject("o"), "o");
        Time::SetTimeScale(c.timeScale);
        TakeJournal();
        for (int i = 0; i < c.frames; ++i) local.RunFrame(c.frame);
        const auto journal = TakeJournal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:step"), c.expectedSteps)
            << c.frame << " x" << c.frames << " at scale " << c.timeScale;
    }
}

TEST_F(SceneTest, InactiveObjectsAreCreatedOnFirstActivationAndGetNoEvents) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent);
    // The parent is inactive, so nothing is created yet and the tag is set in time for the later
    // "c:create".
    Recorder& recorder = AddRecorder(child, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    engine.RunFrame(0.02f);
    EXPECT_TRUE(TakeJournal().empty());

    // Creation happens inside this call, while start waits for the next frame and comes after that
    // frame's physics step.
    parent.SetActive(true);
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"c:create"});
    engine.RunFrame(0.02f);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c:step", "c:start", "c:update", "c:late"}));

    // A disabled component hears nothing although its object stays active, physics steps included.
    recorder.SetEnabled(false);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameImmediateDoesNot) {
    GameObject& late = scene.CreateObject("late");
    AddRecorder(late, "late");
    GameObject& now = scene.CreateObject("now");
    AddRecorder(now, "now");
    // Handles are taken while both objects live; plain references could not be asked afterwards
    // whether their object is gone.
    Ref<GameObject> lateRef(&late), nowRef(&now);
    Ref<Recorder> lateRecorder(late.GetComponent<Recorder>());
    engine.RunFrame(0.02f);
    TakeJournal();

    // This only marks the object. The following frame still gives it its step, update and late
    // update, and removes it at the end.
    scene.Destroy(late);
    EXPECT_TRUE(lateRef);  // still there for the rest of the frame
    EXPECT_TRUE(late.IsDestroyPending());
    scene.DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"now:destroy"});

    engine.RunFrame(0.02f);
    // The component's handle empties together with its object's, though only the object was
    // destroyed.
    EXPECT_FALSE(lateRef);
    EXPECT_FALSE(lateRecorder);
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"late:step", "late:update", "late:late", "late:destroy"}));
}

TEST_F(SceneTest, DestroyDuringUpdateOfALaterComponentSkipsNothingAndCrashesNothing) {
    // Its object is made before the victim's, so its update comes first and the victim is gone
    // before its own turn in the same pass.
    class Killer : public Component {
    public:
        Ref<GameObject> victim;
        bool immediate = false;
        void OnUpdate() override {
            // The handle empties once the victim is destroyed, so a later update would return here
            // and not dereference it.
            if (!victim) return;
            if (immediate) {
                GetScene().DestroyImmediate(*victim);
            } else {
                GetScene().Destroy(*victim);
            }
        }
    };
    GameObject& killerObject = scene.CreateObject("killer");
    Killer& killer = killerObject.AddComponent<Killer>();
    GameObject& victim = scene.CreateObject("victim");
    AddRecorder(victim, "v");
    killer.victim = &victim;
    killer.immediate = true;
    engine.RunFrame(0.02f);
    // The journal holds "r:create", "v:step", "v:start" and "v:destroy". Step and start precede
    // the update phase, so only the update is lost.
    const auto journal = TakeJournal();
    EXPECT_EQ(journal.back(), "v:destroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "v:update"), 0);
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(SceneTest, HandlesReadNoneAfterDestructionEvenWhenSlotsAreReused) {
    GameObject& first = scene.CreateObject("first");
    Ref<GameObject> handle(&first);
    Ref<Recorder> component(&AddRecorder(first, "x"));
    scene.DestroyImmediate(first);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(component);
    // Even if the new object lands in the same storage, the old handle must stay empty and not
    // come to mean the new object.
    GameObject& second = scene.CreateObject("second");  // may take the freed slot
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Ref<GameObject>(&second));
    EXPECT_TRUE(Ref<GameObject>() == nullptr);
}

TEST_F(SceneTest, ChildrenKeepOrderAndDetachingTakesEffectAtOnce) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetPosition({10, 0});
    parent.SetRotation(90);
    GameObject& a = scene.CreateObject("a", &parent);
    GameObject& b = scene.CreateObject("b", &parent);
    GameObject& c = scene.CreateObject("c", &parent);
    // Local (1, 0) turned by the parent's 90 degrees is (0, 1), and the parent's position (10, 0)
    // brings it to (10, 1) in the world.
    b.SetLocalPosition({1, 0});
    ASSERT_EQ(parent.ChildCount(), 3u);
    EXPECT_EQ(parent.Child(0), &a);
    EXPECT_EQ(parent.Child(2), &c);
    EXPECT_EQ(c.SiblingIndex(), 2);

    const Vec3 before = b.Position();
    EXPECT_NEAR(before.x, 10, 1e-5);
    EXPECT_NEAR(before.y, 1, 1e-5);
    // The gap closes at once: c moves from index 2 to 1. The local pose has to be recomputed, or b
    // would jump to (1, 0).
    b.SetParent(nullptr);
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(parent.Child(1), &c);
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_NEAR(b.Position().x, before.x, 1e-5);  // the world pose is kept
    EXPECT_NEAR(b.Position().y, before.y, 1e-5);
    EXPECT_NEAR(b.Rotation(), 90, 1e-5);

    parent.DetachChildren();
    EXPECT_EQ(parent.ChildCount(), 0u);
    // The parent itself and the three former children a, b and c are now all roots.
    EXPECT_EQ(scene.RootCount(), 4u);
}

TEST_F(SceneTest, WorldPoseComposesAndInvertsThroughTheHierarchy) {
    GameObject& root = scene.CreateObject("root");
    root.SetLocalPosition({2, 3, 1});
    root.SetLocalRotation(90);
    root.SetLocalScale({2, 2, 1});
    GameObject& leaf = scene.CreateObject("leaf", &root);
    leaf.SetLocalPosition({1, 0, 0.5f});
    leaf.SetLocalRotation(45);
    // Scale comes first, then rotation, then position: (1, 0) becomes (2, 0), then (0, 2), then
    // (2, 5) after adding (2, 3). Depth is 1 + 0.5 = 1.5, and the angles add to 135.
    const Vec3 world = leaf.Position();
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.y, 5, 1e-5);
    EXPECT_NEAR(world.z, 1.5f, 1e-5);
    EXPECT_NEAR(leaf.Rotation(), 135, 1e-5);
    EXPECT_EQ(leaf.WorldScale(), (Vec3{2, 2, 1}));

    // Setting a world position has to undo the root's position, rotation and scale to find the
    // local one; reading it back checks that inverse.
    leaf.SetPosition({0, 0, 0});
    EXPECT_NEAR(leaf.Position().x, 0, 1e-5);
    EXPECT_NEAR(leaf.Position().y, 0, 1e-5);
    const Vec2 back = root.InverseTransformPoint(root.TransformPoint({0.3f, -0.7f}));
    EXPECT_NEAR(back.x, 0.3f, 1e-5);
    EXPECT_NEAR(back.y, -0.7f, 1e-5);
}

TEST_F(SceneTest, FindByNameInSceneAndAmongChildren) {
    GameObject& ui = scene.CreateObject("UI");
    GameObject& panel = scene.CreateObject("Panel", &ui);
    GameObject& button = scene.CreateObject("Button", &panel);
    panel.SetActive(false);
    EXPECT_EQ(scene.Find("Button"), &button);  // inactive objects are found too
    EXPECT_EQ(ui.FindChild("Button"), nullptr);  // not a direct child
    EXPECT_EQ(ui.FindDescendant("Button"), &button);
    EXPECT_EQ(ui.FindDescendant("Panel/Button"), &button);
    // Each part of a path has to match, so an existing "Button" is not enough when the part before
    // it is unknown.
    EXPECT_EQ(ui.FindDescendant("Nope/Button"), nullptr);
    EXPECT_EQ(scene.Find("missing"), nullptr);
}

TEST_F(SceneTest, TemplatesInstantiateAFreshTreeAtAPoseUnderAParent) {
    ObjectTemplate description{.name = "Block", .scale = {0.5f, 0.5f, 1}};
    description.With("Recorder", {{"tag", std::string("root")}})
        .Child(ObjectTemplate{.name = "New Sprite", .position = {1, 0, 0}}.With("Recorder", {{"tag", std::string("kid")}}))
        .Child(ObjectTemplate{.name = "Hidden", .active = false}.With("Recorder", {{"tag", std::string("hidden")}}));
    GameObject& holder = scene.CreateObject("holder");

    GameObject& first = scene.Instantiate(description, {3, 4, 0}, 90, &holder);
    GameObject& second = scene.Instantiate(description, {-3, 0, 0}, 0, &holder);
    // Components are created after the tree exists, the root first; inactive parts wait.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"root:create", "kid:create", "root:create", "kid:create"}));
    EXPECT_EQ(holder.ChildCount(), 2u);
    EXPECT_EQ(holder.Child(1), &second);
    // The description is only a pattern: each call builds its own children, and changing one
    // instance leaves the other alone.
    EXPECT_NE(first.FindChild("New Sprite"), second.FindChild("New Sprite"));
    EXPECT_NEAR(first.Position().x, 3, 1e-5);
    EXPECT_NEAR(first.Rotation(), 90, 1e-5);
    const Vec3 sprite = first.FindChild("New Sprite")->Position();  // (1,0) scaled by 0.5, turned 90
    EXPECT_NEAR(sprite.x, 3, 1e-5);
    EXPECT_NEAR(sprite.y, 4.5f, 1e-5);
    EXPECT_EQ(first.FindChild("New Sprite")->GetComponent<Recorder>()->tag, "kid");

    LogCapture log;
    log.SetQuiet(true);
    ObjectTemplate broken{.name = "Broken"};
    broken.With("NoSuchComponent");
    // An unknown component name is logged and the call still returns, so one bad entry does not
    // stop the program.
    scene.Instantiate(broken, {}, 0);
    EXPECT_TRUE(log.Contains("NoSuchComponent"));
}

TEST_F(SceneTest, PauseAndQuitReachActiveComponentsQuitOnlyOnce) {
    AddRecorder(scene.CreateObject("m"), "m");
    TakeJournal();
    // No frame has run, so the component has not started, yet pause and quit reach it. Repeating
    // the state already set sends nothing, which leaves one event for two calls.
    engine.SetPaused(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"m:pause", "m:resume", "m:quit"}));
}

TEST_F(SceneTest, SceneLoadedByNameReplacesTheOldOneAtTheEndOfTheFrame) {
    engine.RegisterScene("Next", [](Scene& s) {
        auto& a = s.CreateObject("a").AddComponent<Recorder>();
        a.tag = "a";  // set before creation: components are created after the whole build
        s.CreateObject("b").AddComponent<Recorder>().tag = "b";
    });
    // Asks for the new scene in the middle of the update phase. The old scene still finishes its
    // late update before it is destroyed, and only then are the new components created; they get
    // no start in this frame.
    class Loader : public Component {
        void OnUpdate() override { Engine::Get().LoadScene("Next"); }
    };
    AddRecorder(scene.CreateObject("old"), "old");
    scene.Find("old")->AddComponent<Loader>();
    TakeJournal();
    engine.RunFrame(0.02f);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"old:step", "old:start", "old:update", "old:late",
                                                       "old:destroy", "a:create", "b:create"}));
    EXPECT_EQ(engine.ActiveScene()->Name(), "Next");

    LogCapture log;
    log.SetQuiet(true);
    // An unknown name is logged and the current scene stays active.
    engine.LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(engine.ActiveScene()->Name(), "Next");
}

}  // namespace
}  // namespace skew
