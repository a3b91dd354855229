/*
 * Keeps one child box visible in a shared scroll view and turns a finished drag into a page
 * change. The scroll callback stores the latest x position, a press snapshots that position and
 * the current page, and the release compares the two and asks the shown box to move. Boxes are
 * collected on first use, so filling and showing work in either order.
 */
#include "game/shop/BoxMask.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/PageSign.h"
#include "game/shop/UIBox.h"

#include <algorithm>
#include <cmath>

namespace salon
{

namespace
{
bool PressedThisFrame()
{
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool ReleasedThisFrame()
{
    if (engine::Input::GetMouseButtonUp(0)) return true;
    if (engine::Input::touchCount() == 0) return false;
    engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}
} // namespace

UIBox* BoxMask::GetCurUIBox() const
{
    return uIBox.Get();
}

void BoxMask::CollectBoxes()
{
    boxs.clear();
    for (UIBox* box : gameObject->GetComponentsInChildren<UIBox>(true))
        if (std::find(boxs.begin(), boxs.end(), engine::Ref<UIBox>(box)) == boxs.end()) boxs.push_back(box);
}

void BoxMask::InitBox(const std::vector<UnlockData>& list, int index)
{
    scrollRect = GetComponent<engine::ScrollRect>();
    if (boxs.empty()) CollectBoxes();
    // Rejects a negative or too large index, and also a reference whose box is gone.
    if (index < 0 || index >= static_cast<int>(boxs.size()) || !boxs[static_cast<size_t>(index)])
    {
        engine::Log::Error("shop", "输入错误");
        return;
    }
    boxs[static_cast<size_t>(index)]->InitBox(list);
}

void BoxMask::ShowBox(int index)
{
    if (boxs.empty()) CollectBoxes();
    if (boxs.empty())
    {
        engine::Log::Error("shop", "没有添加BoxUI");
        return;
    }
    if (!uIBox) uIBox = boxs.front();
    if (uIBox) uIBox->HideBox();
    // After the empty check above, the range is valid: with two boxes, index 5 shows box 1.
    index = std::clamp(index, 0, static_cast<int>(boxs.size()) - 1);
    UIBox* shown = boxs[static_cast<size_t>(index)].Get();
    if (!shown) return;
    // Every other box too: on the first showing none is current yet, and the scene may leave both active.
    for (const engine::Ref<UIBox>& box : boxs)
        if (box && box.Get() != shown) box->HideBox();
    shown->ShowBox();
    uIBox = shown;
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
    // The scroll view must drag the box now visible, so its content changes with each switch.
    if (scrollRect) scrollRect->content = shown->GetComponent<engine::RectTransform>();
}

void BoxMask::ScrollRect(engine::Vector2 pos)
{
    curPos = pos.x;
    scroll = true;
    engine::Log::Info("shop", "scroll {} {}", pos.x, pos.y);
}

void BoxMask::Update()
{
    if (PressedThisFrame())
    {
        startPos = curPos;
        onClick = true;
        curPage = uIBox && uIBox->pageSign ? uIBox->pageSign->curPage : 0;
    }
    // Acts only when a press, a reported move and a release have all happened; a plain tap moves
    // no page.
    if (!onClick || !scroll || !ReleasedThisFrame()) return;
    scroll = false;
    onClick = false;
    if (!uIBox) return;
    const float d = curPos - startPos;
    int target = curPage;
    // A shorter drag keeps the page from the press. From page 1 of 3, 0.40 to 0.55 gives page 2,
    // while 0.40 to 0.45 asks for page 1 again.
    if (std::fabs(d) >= 0.1f)
    {
        const int last = std::max(0, static_cast<int>(uIBox->pages.size()) - 1);
        target = std::clamp(d > 0.0f ? curPage + 1 : curPage - 1, 0, last);
        curPage = target;
    }
    uIBox->TransferPage(target, true);
}

} // namespace salon
