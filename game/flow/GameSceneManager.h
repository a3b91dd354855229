#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/config/LevelData.h"
#include "game/core/SingleInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Material;
class MeshRenderer;
} // namespace engine

namespace salon
{

// The level's stage: shows the stage model of the game type, colours sky and table cloth, and moves the
// painted work beside the target for the score (and back when the player returns to painting).
class GameSceneManager : public SingleInstance<GameSceneManager>
{
public:
    engine::Ref<engine::GameObject> plane;              // unused
    engine::Ref<engine::GameObject> testSceneModel;     // a building aid; destroyed at creation
    engine::Ref<engine::GameObject> contrastPaper;      // the practice paper (Normal, Game1, Game4)
    engine::Ref<engine::GameObject> finger;             // reference finger beside the paper
    engine::Ref<engine::GameObject> nail;               // unused
    engine::Ref<engine::GameObject> contrastPaper2;     // the page of Game2 levels
    engine::Ref<engine::GameObject> contrastPaper2_2;   // the blank page just under it
    engine::Ref<engine::GameObject> targetSwatch;       // the Game2 target beside the page
    engine::Ref<engine::GameObject> finger3_draw;       // the customer's painted hand (Game3)
    engine::Ref<engine::GameObject> finger3;            // the reference hand with the target nail (Game3)
    std::vector<engine::Ref<engine::GameObject>> scene; // stage model per GameType value (5 entries)
    std::shared_ptr<engine::Material> sky;              // the background's material ("_Top", "_Bottom")
    engine::Ref<engine::MeshRenderer> rablecloth;       // the table cloth (same two colours)
    engine::Vector3 paperOriginPoint{0, 0, 0};          // local position of contrastPaper at start
    std::vector<std::string> skyTop{"#E090C0", "#9971E0", "#E7B26A", "#A0F1D6",
                                    "#8AC2F1", "#637289", "#9AB3B0", "#6B97FF"}; // by skyIndex - 1
    std::vector<std::string> skyButtom{"#D6559C", "#C9AAFE", "#FEAAB2", "#8FE5BD",
                                       "#97BEFE", "#89637C", "#114325", "#4E6BCE"};

    void InitSceneModel(LevelData levelData); // stage model and sky of the level
    void ContarstColor();                     // judging move, then the HUD's score count-up
    void ContinueDraw();                      // back to painting
    void Game3Init();                         // presents the customer's hand and the target hand

protected:
    void Awake() override;
    void Start() override;
};

} // namespace salon
