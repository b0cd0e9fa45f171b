#pragma once
#include <functional>

#include "platform/Math.h"

namespace skew {

class GameObject;

// How a block that leaves play, and the registry that shows what each block is worth, reach the
// round being played, which sits above them: the floating digits and the score. The points pool and
// the level manager each install their half while they live; with neither (a tool, a test scene)
// the calls do nothing.
struct RoundPoints {
    // A digit floating up at the position for the given seconds; none when it is not shown.
    std::function<GameObject*(int points, Vec3 position, float seconds)> show;
    // A shown digit fades out within the next second.
    std::function<void(GameObject* sprite)> fadeAway;
    // Every shown digit goes.
    std::function<void()> clearShown;
    // The points count into the round's score.
    std::function<void(int points)> add;

    GameObject* Show(int points, Vec3 position, float seconds) const {
        return show ? show(points, position, seconds) : nullptr;
    }
    void FadeAway(GameObject* sprite) const {
        if (fadeAway) fadeAway(sprite);
    }
    void Add(int points) const {
        if (add) add(points);
    }
};

// The one set of hooks the game runs with.
RoundPoints& TheRoundPoints();

}  // namespace skew
