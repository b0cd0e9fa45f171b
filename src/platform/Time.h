#pragma once

namespace skew {

// Frame time as the game sees it. The engine fills it every frame; game code reads it
// through the static accessors (Time::DeltaTime()).
class Time {
public:
    static float DeltaTime();          // scaled frame time (0 while paused by a time scale of 0)
    static float UnscaledDeltaTime();  // real frame time, for menus
    static float FixedDeltaTime();     // the physics step, 0.02 s
    static float TimeSinceStart();     // scaled
    static float UnscaledTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static long FrameCount();

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // at most this much simulated per frame
    float time = 0;
    float unscaledTime = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
    long frameCount = 0;
    float physicsAccumulator = 0;
};

}  // namespace skew
