#pragma once

#include "app/Driver.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform
{
class DesktopPlatform;
class PictureWriter;
} // namespace platform

namespace salon
{

// The demo's pictures and the pixels read from them. A frame is drawn once for all the pictures and pixel reads
// of the same engine frame. With `readLater` its pixels are read back only when first needed: the software
// rasteriser draws it on its own threads while play goes on, and the pictures and later reads of it wait until
// then. Nothing may draw in between (a headless run draws only here). The pictures are encoded beside play.
class DemoPictures
{
public:
    DemoPictures(platform::DesktopPlatform& view, bool readLater, int workers);
    ~DemoPictures();
    DemoPictures(const DemoPictures&) = delete;
    DemoPictures& operator=(const DemoPictures&) = delete;

    // DriveHost's screenshot, pixel, pixelLater and settle.
    bool Screenshot(const std::string& file, std::string& error);
    std::optional<std::array<uint8_t, 3>> Pixel(int x, int y, std::string& error);
    void PixelLater(int x, int y, DriveHost::PixelAnswer answer);
    void Settle();
    // Settles, then waits for every picture to be written; false when one could not be.
    bool Finish();

private:
    void Draw();    // the current engine frame, unless drawn already
    void ReadBack(); // the drawn frame's pixels, handing them to what waits for them

    struct Read
    {
        int x = 0, y = 0;
        DriveHost::PixelAnswer answer;
    };

    platform::DesktopPlatform& view;
    const bool readLater;
    std::unique_ptr<platform::PictureWriter> writer;
    int frame = -1;       // engine frame drawn last; -1: none yet
    bool pending = false; // drawn, not read back yet
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba = std::make_shared<const std::vector<uint8_t>>();
    std::vector<std::string> files; // pictures of the pending frame
    std::vector<Read> reads;        // pixel reads of the pending frame
};

} // namespace salon
