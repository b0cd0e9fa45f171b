#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowBackend.h"

namespace skew {
namespace {

// Shows a sprite of its own from its start on: what a frame draws may be settled only once the
// components of a new scene have started.
class StartsShowing : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    void OnStart() override { GetComponent<SpriteRenderer>()->SetSprite(sprite); }
};

std::shared_ptr<Sprite> PaintedSquare(int size, Color color) {
    return Sprite::FromTexture(Texture::Painted(size, size, [color](Texture& texture) { texture.Fill(color); }), 4);
}

class PauseRecorder : public Component {
public:
    std::vector<bool> pauses;
    void OnPause(bool paused) override { pauses.push_back(paused); }
};

// Runs on SDL's dummy video driver (ctest sets it), which opens windows without a display.
class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = WindowBackend::Open({"test", 160, 120, false, false});
        ASSERT_TRUE(opened);
        window = opened.get();
        engine.AddSystem(std::move(opened));
        scene = &engine.LoadEmptyScene();
        recorder = &scene->CreateObject("recorder").AddComponent<PauseRecorder>();
    }
    void TearDown() override { Screen::SetSize(1024, 768); }

    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
    }

    Engine engine;
    WindowBackend* window = nullptr;
    Scene* scene = nullptr;
    PauseRecorder* recorder = nullptr;
};

TEST_F(RenderWindowTest, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(160, Screen::Width());
    EXPECT_EQ(120, Screen::Height());
}

TEST_F(RenderWindowTest, FocusPausesAndResumesAndClosingAsksToQuit) {
    engine.GetInput().KeyPress(Key::Space);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ((std::vector<bool>{true}), recorder->pauses);
    EXPECT_FALSE(Input::KeyHeld(Key::Space));  // nothing stays held while away
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ((std::vector<bool>{true, false}), recorder->pauses);
    EXPECT_FALSE(engine.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(RenderWindowTest, F11AndAltEnterToggleFullscreen) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool toggles;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true}, {SDLK_RETURN, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        const bool before = window->IsFullscreen();
        PushKey(c.key, c.mod);
        engine.RunFrame(1.0f / 60);
        EXPECT_EQ(c.toggles ? !before : before, window->IsFullscreen());
    }
}

TEST_F(RenderWindowTest, ShowsFramesInOneCallPerTextureAndCapturesThem) {
    auto sprite = Sprite::FromTexture(Texture::Create(4, 4, {0, 1, 0, 1}), 4);
    for (int i = 0; i < 5; ++i) {
        GameObject& object = scene->CreateObject("square");
        object.SetPosition({static_cast<float>(i) - 2, 0, 0});
        object.AddComponent<SpriteRenderer>().SetSprite(sprite);
    }
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(1u, window->LastFrameDrawCalls());
    EXPECT_EQ(1, window->LastDrawCalls());
    const Vec2 centre = Camera::WorldToScreen({0, 0});
    EXPECT_EQ(1.0f, window->ReadPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)).g);
}

// A frame that needs textures not yet painted or uploaded waits for them off screen, in goes of a
// budget that the program's loop runs in place of game frames (a few small ones are made ready at
// once), and once shown draws without uploading anything. Each large picture is 4 MB, so the byte
// budget alone spreads five of them over several goes however fast the machine.
TEST_F(RenderWindowTest, AFrameIsShownOnlyOnceItsTexturesArePaintedAndUploaded) {
    const struct {
        const char* name;
        int pictures;      // set at creation, 1024 x 1024
        bool setOnStart;   // one more, small, set by a component as it starts
        int goes;          // at least; 0: shown at once
    } kCases[] = {
        {"one small picture set on start", 0, true, 0},
        {"one large picture", 1, false, 1},
        {"many large pictures and one set on start", 5, true, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        scene = &engine.LoadEmptyScene(c.name);
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < c.pictures; ++i) {
            sprites.push_back(PaintedSquare(1024, {0, 0, 1, 1}));
            scene->CreateObject("picture").AddComponent<SpriteRenderer>().SetSprite(sprites.back());
        }
        if (c.setOnStart) {
            GameObject& object = scene->CreateObject("started");
            object.AddComponent<SpriteRenderer>();
            object.AddComponent<StartsShowing>().sprite = PaintedSquare(8, {1, 0, 0, 1});
        }
        const uint64_t shown = window->FramesShown();
        engine.RunFrame(1.0f / 60);
        EXPECT_EQ(c.goes > 0, window->IsPreparing());
        int goes = 0;
        while (window->IsPreparing() && goes < 100) {
            window->ContinuePreparing();
            ++goes;
        }
        EXPECT_LE(c.goes, goes);
        EXPECT_EQ(c.goes > 1, goes > 1);
        EXPECT_FALSE(window->IsPreparing());
        if (c.goes > 0) {
            EXPECT_EQ(shown, window->FramesShown());
            engine.RunFrame(1.0f / 60);
        }
        EXPECT_EQ(shown + 1, window->FramesShown());
        EXPECT_EQ(0, window->LastUploads());
        EXPECT_EQ(c.pictures + static_cast<int>(c.setOnStart), window->LastDrawCalls());
        // Ready now, the same frame again is shown at once.
        window->PrepareNextFrame();
        engine.RunFrame(1.0f / 60);
        EXPECT_EQ(shown + 2, window->FramesShown());
    }
}

// Headless nothing is uploaded and nothing waits: a picture is painted only when something reads it.
TEST(RenderHeadlessTest, NeverWaitsAndPaintsOnlyWhatIsRead) {
    Engine engine;
    auto headless = std::make_unique<HeadlessBackend>();
    HeadlessBackend* backend = headless.get();
    engine.AddSystem(std::move(headless));
    Scene& scene = engine.LoadEmptyScene();
    auto sprite = PaintedSquare(64, {0, 1, 0, 1});
    scene.CreateObject("picture").AddComponent<SpriteRenderer>().SetSprite(sprite);
    backend->PrepareNextFrame();
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(backend->IsPreparing());
    EXPECT_EQ(1u, backend->FramesShown());
    EXPECT_FALSE(sprite->GetTexture()->IsPainted());
    const Vec2 centre = Camera::WorldToScreen({0, 0});
    EXPECT_EQ(1.0f, backend->ReadPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)).g);
    EXPECT_TRUE(sprite->GetTexture()->IsPainted());
}

}  // namespace
}  // namespace skew
