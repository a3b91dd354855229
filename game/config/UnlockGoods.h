#pragma once

#include "engine/Json.h"

#include <string>

namespace salon
{

// An item that can be unlocked: a nail shape or a pen.
struct UnlockGoods
{
    int id = 0;           // unique within its array; the value stored under "unlock_nail" / "unlock_pen"
    std::string name;     // carried; not read
    std::string text;     // display name (unlock panel)
    std::string iconName; // picture "Texture/" + iconName
    std::string mashName; // model "Model/" + mashName: a nail mesh or a pen model

    static void FromJson(const engine::Json& j, UnlockGoods& out, engine::JsonReader& r)
    {
        r.Required(j, "id", out.id);
        r.Optional(j, "name", out.name);
        r.Required(j, "text", out.text);
        r.Required(j, "iconName", out.iconName);
        r.Required(j, "mashName", out.mashName);
    }
};

// A nail shape.
struct FingerNailData : UnlockGoods
{
    static void FromJson(const engine::Json& j, FingerNailData& out, engine::JsonReader& r)
    {
        UnlockGoods::FromJson(j, out, r);
    }
};

// A pen.
struct PenTool : UnlockGoods
{
    static void FromJson(const engine::Json& j, PenTool& out, engine::JsonReader& r)
    {
        UnlockGoods::FromJson(j, out, r);
    }
};

} // namespace salon
