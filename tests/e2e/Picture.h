#pragma once

#include <cmath>
#include <filesystem>
#include <stb/stb_image.h>
#include <vector>

// A colour of a picture, each channel 0 to 1.
struct Rgb
{
    float r = 0, g = 0, b = 0;
    float Distance(const float (&c)[3]) const
    {
        return std::sqrt((r - c[0]) * (r - c[0]) + (g - c[1]) * (g - c[1]) + (b - c[2]) * (b - c[2]));
    }
    float Luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// A decoded PNG; pixel (x, row) with row 0 at the top of the picture.
class Picture
{
public:
    explicit Picture(const std::filesystem::path& file)
    {
        unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
        if (data)
        {
            pixels.assign(data, data + static_cast<size_t>(width) * height * 3);
            stbi_image_free(data);
        }
    }
    bool ok() const { return !pixels.empty(); }
    // x and y in screen pixels with the origin at the bottom left, as the engine counts them.
    Rgb At(int x, int y) const
    {
        const int row = height - 1 - y;
        const size_t i = (static_cast<size_t>(row) * width + x) * 3;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
    }
    int width = 0, height = 0, channels = 0;

private:
    std::vector<unsigned char> pixels;
};
