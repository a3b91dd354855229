/*
 * Places the knob and its base at screen positions and shows or hides their group. SetRockerPos
 * moves the knob first and then lets Limit pull it back, measured from its anchored position.
 */
#include "game/painting/RockerPanel.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace salon
{

void RockerPanel::Awake()
{
    // Without a base the radius is 0, so Limit pushes every off-centre knob out to 100.
    radius = rockerBg ? rockerBg->rect().width * 0.5f : 0.0f;
}

void RockerPanel::SetRockerBgPos(engine::Vector2 pos)
{
    if (isActive) ShowRocker();
    if (rockerBg) rockerBg->SetPosition(engine::Vector3(pos.x, pos.y, 0));
}

void RockerPanel::SetRockerPos(engine::Vector2 pos)
{
    if (!rocker) return;
    rocker->SetPosition(engine::Vector3(pos.x, pos.y, 0));
    Limit(rocker);
}

void RockerPanel::ShowRocker()
{
    SetRcokerPanel(true);
}

void RockerPanel::HideRocker()
{
    SetRcokerPanel(false);
}

void RockerPanel::SetRcokerPanel(bool isTrue)
{
    gameObject->SetActive(true);
    if (panel) panel->SetActive(isTrue);
}

void RockerPanel::Limit(engine::RectTransform* obj)
{
    if (!obj) return;
    const engine::Vector2 at = obj->anchoredPosition();
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    // The test is against radius, the clamp at a fixed 100 units (a base 200 wide makes them agree).
    if (length < radius || length <= 0.0f) return;
    // With a radius of 100, (150, 200) has length 250 and becomes (60, 80).
    obj->SetAnchoredPosition(at / length * LIMIT);
}

} // namespace salon
