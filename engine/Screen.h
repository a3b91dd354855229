#pragma once

namespace engine
{

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The drawable size in pixels and the safe area (origin bottom left). Set by the platform layer.
class Screen
{
public:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline Rect safeArea{0, 0, 1080, 1920};
    static void SetSize(int w, int h, float safeTopInset = 0);
};

inline void Screen::SetSize(int w, int h, float safeTopInset)
{
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h) - safeTopInset};
}

} // namespace engine
