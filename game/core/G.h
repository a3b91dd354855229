#pragma once

#include "engine/Log.h"
#include "game/core/DataCenter.h"

#include <fmt/format.h>
#include <string>

namespace engine
{
class Transform;
}

namespace salon
{

// Shared constants, formatting and the one process-wide player store.
class G
{
public:
    static DataCenter dc; // the player store; lives for the whole process and survives scene reloads

    // Stored keys and item names.
    static inline const std::string AUDIO = "Audio";                       // sound switch 0/1
    static inline const std::string HAPTICS = "Haptics";                   // vibration switch 0/1
    static inline const std::string MONEY = "Money";                       // item key of the money
    static inline const std::string LEVEL = "Level";                       // current level, from 1
    static inline const std::string DATA_CENTER = "data_center";           // the saved items
    static constexpr float FLY_COINS_DURATION = 0.7f;                      // seconds of the coin flight
    static inline const std::string FIRST_LOGIN_TIME = "first_login_time"; // first launch time
    static inline const std::string LOGIN_TIME = "login_time";             // latest launch time
    static inline const std::string PLAYER = "Player";                     // tag the view-cone check seeks
    static inline const std::string DAY = "day";                           // declared; no key of this name
    static inline const std::string RESULT = "result";                     // 1: next load starts in play
    static inline const std::string DYE_TIP = "dye_tip";                   // level whose tips are paid for
    static inline const std::string SHOP_COST_MONEY_NAIL = "shop_cost_money_nail";
    static inline const std::string SHOP_COST_MONEY_PEN = "shop_cost_money_pen";
    static inline const std::string SHOP_REWAED_MONEY = "shop_reward_money";

    struct Scenes
    {
        static inline const std::string PLAY_SCENE = "PlayScene";
        static inline const std::string SHOP_SCENE = "ShopScene";
    };
    struct Messages
    {
        static inline const std::string NO_ADS = "No ads now, try later :(";
        static inline const std::string NO_MONEY = "Not enough money :(";
    };
    struct Tag
    {
        static inline const std::string OBSTACLE = "obstacle";
        static inline const std::string PAPER = "paper"; // paintable canvas
        static inline const std::string COLOR = "color"; // dye pot
        static inline const std::string NAIL = "nail";
        static inline const std::string HAND = "hand";
    };
    struct Layer
    {
        static constexpr int EXHIBITION = 8; // shop exhibit
        static constexpr int PAPER = 9;
        static constexpr int CHARACTER = 11;
    };

    // Short money text: up to 1000 the plain number; from 1001 "1.0K", from 1000001 "1.0M", from
    // 1000000001 "1.0B" (one decimal of the single-precision quotient).
    static std::string FormatNum(int num);
    // Seconds as "MM:SS", each part at least two digits.
    static std::string FormatTime(int num);
    // True with the given probability (draws from the one seeded generator).
    static bool Guess(float probability);
    // Destroys every child object of the container at the end of the frame.
    static void CleanContentContainer(engine::Transform* container);
    // Logs "name: [ a b ]" (without "name: " when arrName is empty).
    template <class Sequence> static void DebugArray(const Sequence& sequence, const std::string& arrName = "");
};

template <class Sequence> void G::DebugArray(const Sequence& sequence, const std::string& arrName)
{
    std::string text = arrName.empty() ? "" : arrName + ": ";
    text += "[ ";
    for (const auto& element : sequence)
        text += fmt::format("{} ", element);
    text += "]";
    engine::Log::Info("debug", "{}", text);
}

} // namespace salon
