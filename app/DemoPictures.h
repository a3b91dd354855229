#pragma once

#include "platform/FrameRows.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform
{
class DesktopPlatform;
class PictureWriter;
} // namespace platform

namespace salon
{

// The demo's pictures. A frame is drawn once for all the pictures of the same engine frame. With `readLater` it
// is drawn aside (DesktopPlatform::RenderAside) and its pixels read back at the next picture (or when room is
// needed): the software rasteriser draws it on its own threads while play goes on. Where no frame can be drawn
// aside, it is drawn in the window, and nothing may draw there before it is read (a headless run draws only
// here). The pictures are encoded beside play.
class DemoPictures
{
public:
    DemoPictures(platform::DesktopPlatform& view, bool readLater, int workers);
    ~DemoPictures();
    DemoPictures(const DemoPictures&) = delete;
    DemoPictures& operator=(const DemoPictures&) = delete;

    // DriveHost's screenshot.
    bool Screenshot(const std::string& file, std::string& error);
    // Waits for every picture to be written; false when one could not be.
    bool Finish();

private:
    void Draw();                            // the current engine frame, unless drawn already
    void ReadBack(size_t count = SIZE_MAX); // the first `count` drawn frames' pixels, to the pictures waiting for them
    // A frame's buffer, one the writer is done with where there is one: reading a frame back then neither
    // allocates nor clears its 2 MB.
    std::shared_ptr<std::vector<uint8_t>> FreeBuffer();

    struct Buffers
    {
        std::mutex mutex;
        std::vector<std::unique_ptr<std::vector<uint8_t>>> free;
    };

    platform::DesktopPlatform& view;
    const bool readLater;
    std::unique_ptr<platform::PictureWriter> writer;
    struct Drawn
    {
        int aside; // the frame drawn aside; -1: the window's
        int width, height;
        std::vector<std::string> files; // its pictures
    };

    int frame = -1;            // engine frame drawn last; -1: none yet
    std::vector<Drawn> drawn;  // in the order drawn, not read back yet
    int width = 0, height = 0; // of `rows`
    std::shared_ptr<const std::vector<uint8_t>> rows = std::make_shared<const std::vector<uint8_t>>();
    platform::FrameLayout layout;                                   // of `rows`
    std::shared_ptr<Buffers> buffers = std::make_shared<Buffers>(); // shared with the buffers' owners
};

} // namespace salon
