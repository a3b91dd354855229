#include "engine/kits/SocialKit.h"

#include "engine/kits/LocalSocialKit.h"

namespace engine::kits
{

namespace
{
SocialKit* installed = nullptr; // null: the local kit
} // namespace

SocialKit& SocialKit::Instance()
{
    return installed ? *installed : LocalSocialKit::Get();
}

void SocialKit::SetInstance(SocialKit* kit)
{
    installed = kit;
}

} // namespace engine::kits
