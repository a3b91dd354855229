#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

namespace salon
{

// The on-screen knob that follows the finger as a visual cue: its base jumps to the touch start, the knob
// follows the finger within 100 canvas units of it.
class RockerPanel : public engine::Component
{
public:
    bool isActive = true;                        // the knob is shown at touch start
    engine::Ref<engine::GameObject> panel;       // scene: the knob's visual group
    engine::Ref<engine::RectTransform> rocker;   // scene: the knob, a child of rockerBg
    engine::Ref<engine::RectTransform> rockerBg; // scene: the knob's base
    float radius = 0;                            // half the width of rockerBg, taken at creation

    static constexpr float LIMIT = 100.0f; // canvas units the knob may leave the base's centre

    void SetRockerBgPos(engine::Vector2 pos); // touch start: show, base to screen position pos
    void SetRockerPos(engine::Vector2 pos);   // every move: knob to screen position pos, then Limit
    void ShowRocker();
    void HideRocker();
    void SetRcokerPanel(bool isTrue); // own object active; panel active = isTrue
    // An anchored position at least `radius` from the centre is set to its direction times 100.
    void Limit(engine::RectTransform* obj);

protected:
    void Awake() override;
};

} // namespace salon
