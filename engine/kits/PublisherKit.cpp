/*
 * Chooses the publisher kit in use: the installed pointer if set, else the local kit, decided anew
 * at each call.
 */
#include "engine/kits/PublisherKit.h"

#include "engine/kits/LocalPublisherKit.h"

namespace engine::kits
{

namespace
{
PublisherKit* installed = nullptr; // null: the local kit
} // namespace

PublisherKit& PublisherKit::Instance()
{
    return installed ? *installed : LocalPublisherKit::Get();
}

void PublisherKit::SetInstance(PublisherKit* kit)
{
    installed = kit;
}

} // namespace engine::kits
