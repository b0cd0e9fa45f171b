#pragma once
#include "platform/Math.h"

// The painters of the items, each over a clear canvas of the item's size (100 pixels a unit,
// see PaintItem), and what they share. Positions are canvas pixels.
namespace skew::pictures {

class Canvas;

void PaintHammer(Canvas& canvas);
void PaintEraseBomb(Canvas& canvas);
void PaintFlamePiece(Canvas& canvas);
void PaintGravityChangePiece(Canvas& canvas);
void PaintGravityBoxArea(Canvas& canvas);
void PaintGravityArrow(Canvas& canvas);
void PaintDropShadow(Canvas& canvas);

void PaintSaw(Canvas& canvas);
void PaintTurbine(Canvas& canvas);
void PaintBlackHole(Canvas& canvas);
void PaintCartBody(Canvas& canvas);
void PaintCartUp(Canvas& canvas);
void PaintCartWheel(Canvas& canvas);
void PaintHingeGear(Canvas& canvas);

// A ball of the base colour, lit from the top-left with a glint.
void Ball(Canvas& canvas, Vec2 centre, float radius, Color base);
// A round token's face: a dark rim and a face shaded from `light` at the centre to `dark`.
void Token(Canvas& canvas, Color rim, Color light, Color dark);

}  // namespace skew::pictures
