#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/config/UnlockData.h"

#include <vector>

namespace engine
{
class ScrollRect;
}

namespace salon
{

class UIBox;

// The shop's scrolling viewport holding the two boxes (pens, then nails); pages snap after a swipe.
class BoxMask : public engine::Component
{
public:
    std::vector<engine::Ref<UIBox>> boxs;       // the child boxes in child order
    engine::Ref<engine::ScrollRect> scrollRect; // the scroll view on this object
    engine::Ref<UIBox> uIBox;                   // the box shown
    float curPos = 0.0f;                        // horizontal scroll position reported last
    float startPos = 0.0f;                      // position at the press
    int curPage = 0;                            // page at the press, then the swipe's target
    bool scroll = false;                        // the scroll view reported a move since the last release
    bool onClick = false;                       // a press is in progress

    // Fills box `index` with `list`.
    void InitBox(const std::vector<UnlockData>& list, int index);
    void ShowBox(int index);
    UIBox* GetCurUIBox() const;
    // The scroll view's value report.
    void ScrollRect(engine::Vector2 pos);

protected:
    void Update() override;

private:
    void CollectBoxes();
};

} // namespace salon
