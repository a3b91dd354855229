#include "app/DemoPictures.h"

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

bool DemoPictures::Finish()
{
    ReadBack();
    return writer->Finish();
}

} // namespace salon
