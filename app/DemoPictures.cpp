#include "app/DemoPictures.h"

#include "app/PixelReader.h"
#include "engine/Time.h"
#include "platform/DesktopPlatform.h"
#include "platform/PictureWriter.h"

namespace salon
{

DemoPictures::DemoPictures(platform::DesktopPlatform& view, bool readLater, int workers)
    : view(view), readLater(readLater), writer(std::make_unique<platform::PictureWriter>(workers))
{
}

DemoPictures::~DemoPictures() = default;

void DemoPictures::Draw()
{
    if (frame == engine::Time::frameCount) return;
    ReadBack(); // the frame before: drawing again would overwrite it
    view.RenderNow();
    frame = engine::Time::frameCount;
    pending = true;
    if (readLater)
        view.Flush(); // the rasteriser's threads start on it now
    else
        ReadBack();
}

void DemoPictures::ReadBack()
{
    if (!pending) return;
    pending = false;
    width = view.width();
    height = view.height();
    rgba = std::make_shared<const std::vector<uint8_t>>(view.ReadPixels());
    for (std::string& file : files)
        writer->WriteShared(std::move(file), width, height, rgba);
    files.clear();
    // Answers may ask for more: take the list first.
    std::vector<Read> answering = std::move(reads);
    reads.clear();
    for (Read& read : answering)
    {
        std::string error;
        auto rgb = PixelOf(width, height, *rgba, read.x, read.y, error);
        read.answer(rgb, error);
    }
}

bool DemoPictures::Screenshot(const std::string& file, std::string& error)
{
    if (!writer->Collect())
    {
        error = "a picture could not be written (see the log)";
        return false;
    }
    Draw();
    if (pending)
        files.push_back(file);
    else
        writer->WriteShared(file, width, height, rgba);
    return true;
}

std::optional<std::array<uint8_t, 3>> DemoPictures::Pixel(int x, int y, std::string& error)
{
    Draw();
    ReadBack();
    return PixelOf(width, height, *rgba, x, y, error);
}

void DemoPictures::PixelLater(int x, int y, DriveHost::PixelAnswer answer)
{
    Draw();
    if (!pending)
    {
        std::string error;
        auto rgb = PixelOf(width, height, *rgba, x, y, error);
        answer(rgb, error);
        return;
    }
    reads.push_back({x, y, std::move(answer)});
}

void DemoPictures::Settle()
{
    ReadBack();
}

bool DemoPictures::Finish()
{
    Settle();
    return writer->Finish();
}

} // namespace salon
