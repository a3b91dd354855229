#pragma once

#include "engine/Color.h"

#include <string>

// What each shop pen looks like: its tip, its handle and their colours. Shared by the 3D models and the
// shop icons (tools/make_textures), so both show the same pen.
namespace salon::art
{

struct PenLook
{
    enum class Tip
    {
        Brush,  // a polish brush's teardrop of bristles
        Fine,   // a long thin point
        Flat,   // wide flat bristles
        Dot,    // a ball on a stem
        Sponge, // a soft wedge
        Cone    // a gel pen's cone
    };
    enum class Top
    {
        Cap,     // a polish bottle's cap
        Slim,    // a slim tapered handle
        Ball,    // a slim handle with a ball on top
        Chunky,  // a thick handle with a grip ring
        Feather, // a slim handle with a plume
        Crystal  // a faceted glass handle
    };

    const char* name;
    engine::Color handle;
    engine::Color trim; // ferrule, bands, plume
    Tip tip;
    Top top;
};

inline constexpr PenLook PEN_LOOKS[] = {
    {"pen_classic", {0.98f, 0.6f, 0.74f, 1}, {0.96f, 0.9f, 0.94f, 1}, PenLook::Tip::Brush, PenLook::Top::Cap},
    {"pen_fineliner", {0.74f, 0.64f, 0.96f, 1}, {0.95f, 0.93f, 1.0f, 1}, PenLook::Tip::Fine, PenLook::Top::Slim},
    {"pen_flat_brush", {0.88f, 0.72f, 0.54f, 1}, {0.6f, 0.88f, 0.78f, 1}, PenLook::Tip::Flat, PenLook::Top::Slim},
    {"pen_dotting", {0.56f, 0.78f, 0.98f, 1}, {0.96f, 0.96f, 1.0f, 1}, PenLook::Tip::Dot, PenLook::Top::Ball},
    {"pen_sponge", {1.0f, 0.84f, 0.42f, 1}, {1.0f, 0.96f, 0.86f, 1}, PenLook::Tip::Sponge, PenLook::Top::Chunky},
    {"pen_gel", {1.0f, 0.7f, 0.56f, 1}, {1.0f, 1.0f, 1.0f, 1}, PenLook::Tip::Cone, PenLook::Top::Cap},
    {"pen_feather", {0.97f, 0.95f, 0.96f, 1}, {0.98f, 0.7f, 0.82f, 1}, PenLook::Tip::Brush, PenLook::Top::Feather},
    {"pen_crystal", {0.72f, 0.92f, 0.96f, 1}, {0.9f, 0.86f, 1.0f, 1}, PenLook::Tip::Fine, PenLook::Top::Crystal},
};

// The look of a pen model by name; the classic pen for an unknown name.
inline const PenLook& PenLookOf(const std::string& name)
{
    for (const PenLook& look : PEN_LOOKS)
        if (name == look.name) return look;
    return PEN_LOOKS[0];
}

} // namespace salon::art
