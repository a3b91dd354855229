#pragma once

#include "engine/Color.h"

#include <memory>

namespace engine
{
class Sprite;
}

// The HUD's pictures, rasterised here with anti-aliased edges: rounded panels with a soft drop shadow and a
// lighter top edge, and the icons of the play screen. Neutral pictures are drawn white or light grey so the
// image colour tints them; icons with colours of their own are drawn in those. Sizes are pixels, and the
// builder draws each picture at the canvas size it is shown at (one texel per canvas unit), so corners stay
// round at any button size. Pictures are made once per size and shared.
namespace salon::hudart
{
using SpritePtr = std::shared_ptr<engine::Sprite>;

SpritePtr Panel(int width, int height, int radius); // rounded rectangle, shadow below, top edge lighter
SpritePtr Flat(int width, int height, int radius);  // rounded rectangle without shadow (tracks, bars, tips)
SpritePtr Circle(int diameter);                     // a plain disc
SpritePtr Ring(int diameter, int thickness);        // a circle outline
SpritePtr Coin(int diameter);                       // gold coin with a rim and a star
SpritePtr Gear(int diameter);                       // white gear
SpritePtr Bag(int diameter);                        // white shopping bag
SpritePtr Play(int diameter);                       // white play triangle
SpritePtr Arrow(int diameter, bool pointsRight);    // white arrow
SpritePtr Lock(int diameter);                       // white padlock
SpritePtr AdBadge(int diameter);                    // white film badge with a play mark (rewarded advert)
SpritePtr Bulb(int diameter);                       // white light bulb (tips)
SpritePtr Redo(int diameter);                       // white circular arrow (redraw, retry)
SpritePtr Hand(int size);                           // pointing hand, fingertip at (0.36, 0.96) of the picture
SpritePtr Face(int diameter, bool happy);           // emoji face
SpritePtr Bubble(int size, bool happy);             // speech bubble with a heart, or with a storm cloud
SpritePtr Nail(int width, int height);              // white nail plate silhouette (tinted by the target)
SpritePtr Star(int diameter);                       // white five-point star
} // namespace salon::hudart
