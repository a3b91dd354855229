/*
 * Swaps the model on the turntable and turns it every frame. Loading removes the old copy first,
 * then puts a fresh instance under the turntable and moves its parts to the exhibit layer.
 */
#include "game/shop/ExhibitionManager.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Models.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/G.h"
#include "game/core/Lin.h"

#include <vector>

namespace salon
{

void ExhibitionManager::LoadModel(const std::string& path)
{
    if (exhibit)
    {
        // The old exhibit goes before the load is tried, so a failed load leaves the turntable
        // empty.
        engine::GameObject::Destroy(exhibit.Get());
        exhibit = nullptr;
    }
    gameObject->SetActive(true);
    engine::GameObject* model = engine::Models::Load(path);
    if (!model) return; // logged by the loader; nothing shown
    engine::GameObject* copy = engine::GameObject::Instantiate(model, exhibition.Get());
    copy->SetActive(true);
    copy->transform->SetPosition(engine::Vector3(0, 0, 0));
    exhibit = copy;

    // The exhibit camera sees only its layer; marks and effects keep their own.
    std::vector<engine::Transform*> parts;
    Lin::GetAllChild(parts, copy->transform, false);
    for (engine::Transform* part : parts)
    {
        engine::GameObject* object = part->gameObject;
        if (object->name == "print" || object->GetComponent<engine::ParticleSystem>()) continue;
        object->layer = G::Layer::EXHIBITION;
    }
}

void ExhibitionManager::Update()
{
    if (!exhibit || !exhibition) return;
    // The angle carries over between models and stands still while nothing is shown. At 30 degrees
    // per second a full turn takes 12 seconds.
    angle += engine::Time::deltaTime * rotateSpeed;
    exhibition->SetEulerAngles(engine::Vector3(0, angle, 0));
}

} // namespace salon
