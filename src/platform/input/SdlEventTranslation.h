#pragma once

union SDL_Event;

namespace skew {

class Input;

// Feeds one SDL event into the frame's input, in screen pixels from the bottom left:
//   - the left mouse button is touch 0, the pointer; moves without a button only move the
//     pointer;
//   - real fingers are touches of their own: the first one down while touch 0 is free becomes
//     touch 0 and so the pointer, further ones take the lowest free id from 1;
//   - the wheel goes to the engine's SecondFingerEmulation, when it has one;
//   - the keys the game knows become Key presses and releases (repeats are dropped).
// The mouse events SDL makes up from fingers, and the touches it makes up from the mouse, are
// dropped: each device arrives once. Focus and window events are the back end's.
void TranslateSdlEvent(const SDL_Event& event, Input& input);

}  // namespace skew
