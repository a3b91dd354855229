#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "game/painting/PenStamp.h"

#include <memory>
#include <vector>

namespace engine
{
class Animator;
class Material;
class Texture;
class Transform;
} // namespace engine

namespace salon
{

class Dye;
class DyeManager;
class GameManager;
class Paper;
class PlayUI;

// The painting tool of the play scene. Each painting step probes below the tip (along the camera's view
// while painting the nail) and paints what it hits pixel by pixel: the canvas, the nail or the hand. The pen
// takes a colour from a dye pot and keeps a running mean of every dip it has painted with (`blendColor`):
// that mean is what the colour score compares with the target.
class Pen : public engine::Component
{
public:
    // --- Set by the scene ---
    int withd = 128;                                          // canvas stamp width, canvas pixels
    int height = 128;                                         // canvas stamp height, canvas pixels
    std::vector<std::shared_ptr<engine::Texture>> pens;       // canvas stamp masks, red >= 0.5 = brush
    std::vector<std::shared_ptr<engine::Texture>> penNormals; // per stamp: normal pieces for "_DecalNormalMap"
    std::shared_ptr<engine::Texture> nailPen;                 // nail and hand stamp, used at its own size
    std::shared_ptr<engine::Texture> nail;                    // the paintable nail texture
    std::shared_ptr<engine::Texture> nailMask;                // same size as nail; red > 0.5 = counted pixel
    std::shared_ptr<engine::Texture> hand;                    // the hand decal, addressed with nail's size
    std::shared_ptr<engine::Material> penMaterial;            // shared tip material; "_BaseColor" = held colour

    // --- Taken at creation ---
    engine::Ref<engine::Transform> penParent; // first child: holds the model, moved by the dip animation
    engine::Ref<engine::Transform> penModel;  // the loaded pen model (null when it failed to load)
    engine::Ref<engine::Animator> animator;   // the model's controller, bool "Draw"

    // --- Sampled stamps (InitPen) ---
    std::vector<PenStamp> stamps;             // per canvas stamp: withd x height, sampled from pens/penNormals
    std::vector<engine::Color> nailPenColor;  // all pixels of nailPen
    std::vector<engine::Color> nailMaskColor; // all pixels of nailMask
    int penWidth = 0;                         // stamp width of the current step
    int penHeight = 0;                        // stamp height of the current step

    // --- Colour state ---
    std::vector<engine::Color> drawColorList;           // one entry per registered dip, in order
    engine::Color blendColor = engine::Color::white();  // running mean of drawColorList
    engine::Color curPenColor = engine::Color::white(); // colour laid by the current step
    engine::Color dyePenColor = engine::Color::white(); // colour of the last dip (alpha 0 from pots)
    bool isDye = false;                                 // holds a colour; nothing is painted without
    bool isDraw = false;                                // the current dip is registered
    bool firstDraw = true;                              // nothing painted yet on this level or page
    float penChnageColorTime = 0.15f;                   // seconds left of the dip-to-blend fade; 1 after a dip
    float penDyeStopAimTime = 0.1f;                     // dwell seconds SelectColor needs
    float penDyeStopTime = 0;                           // dwell seconds gathered by SelectColor

    // --- Probe ---
    engine::Ray ray;               // origin above the tip; down, or the camera's forward once in DrawNail
    engine::RaycastHit hit;        // last probe's result
    engine::Vector2 pixelUV{0, 0}; // hit position in pixels of the painted texture
    int mask = 9;                  // layer probed (G::Layer::PAPER)
    int penIndex = 0;              // canvas steps so far; picks the stamp

    // --- Nail share and live reactions ---
    int nailDrawColorIndex = 0; // colour changes made to counted nail pixels
    int nailDrawColorCount = 0; // counted pixels of nailMask
    float scale = 0;            // colour progress at the previous registration

    // --- Cooldowns ---
    bool openPenAudio = false;   // the painting sound's 0.8 s cooldown runs
    bool openPenHaptics = false; // the vibration's 0.3 s cooldown runs

    static constexpr float PROBE_HEIGHT = 0.1f;     // probe origin above the tip
    static constexpr float PROBE_DISTANCE = 10.0f;  // probe length
    static constexpr float FADE_AFTER_DYE = 1.0f;   // seconds from the dip colour to the blend on the canvas
    static constexpr float NAIL_CHANGE_MIN = 0.05f; // |dr| + |dg| + |db| below this leaves a nail pixel alone
    static constexpr int NAIL_BORDER = 2;           // nail border never painted, pixels
    static constexpr int HAND_BORDER_LOW = 11;      // hand: first painted row and column
    static constexpr int HAND_BORDER_HIGH = 10;     // hand: last ten rows and columns never painted
    static constexpr float NAIL_RIGHT_SHARE = 0.9f; // DrawNailRight: painted share above this
    static constexpr float DYE_WAIT = 0.6f;         // Player.PenDye wait
    static constexpr float AUDIO_COOLDOWN = 0.8f;   // seconds between polishing sounds
    static constexpr float HAPTICS_COOLDOWN = 0.3f; // seconds between vibrations

    // Replaces the pen model with the one of the stored "unlock_pen".
    void ChangePen();
    // Samples the stamps and resets the colour state.
    void InitPen();
    // One painting step at the pen's position.
    void Draw();
    // Dips into a pot: the pen holds its colour and the dip animation plays.
    void PenDye(Dye* dye);
    // Plays the dip animation over tf only (the bottle in DrawNail).
    void PenDye(engine::Transform* tf);
    // Loads the pen with `color` (the bottle's mix): tip, blend and dip colour.
    void SetPenMaterialColor(engine::Color color);
    // Registers a dip colour in the blend; in Game3 counts it into the pots and makes the customer react.
    void CalculatePaperColor(engine::Color color);
    // Drawing animation on or off; on also paces the painting sound and vibration.
    void PenDarwAnimation(bool isDraw);
    // The painted share of the nail is above 0.9 (false when the mask counts no pixel).
    bool DrawNailRight() const;
    // nailDrawColorIndex / nailDrawColorCount: the painted share DrawNailRight judges (0 without a mask).
    float NailShare() const;
    // Dwell selection of a pot under the last probe (no part of the play flow calls it).
    void SelectColor();

    // The dip animation: the tip dips twice into tf and returns home (~0.58 s); ends the Player's dip.
    engine::Sequence PenDyeAnimation(engine::Ref<engine::Transform> tf);
    engine::Sequence OpenPenAudio();
    engine::Sequence OpenPenHaptics();

    // The steps of Draw per surface, after the probe has hit (also for tests and the benchmark).
    void DrawPaper(const engine::RaycastHit& paperHit);
    void DrawNail(const engine::RaycastHit& nailHit);
    void DrawHand(const engine::RaycastHit& handHit);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    enum class Registration
    {
        None,  // the dip was registered by an earlier step
        First, // the first registration of the level or page (the caller decides what follows)
        Later, // a later dip, registered and blended here
    };
    // Adds the current dip to drawColorList once, at the first step that paints with it.
    Registration RegisterDip();
    // The next-step button and the end of the tap hint at a Game3 level's first registration.
    void FirstGame3Painting(PlayUI* ui);
    // The nail and hand steps' stamp: takes the hit's pixel position at the nail's size, nailPen's size and the
    // blend as the step's colour, then calls paint(px, py) for every brush pixel of nailPenColor that lies in
    // [low, nail size - high) on both axes. nail and nailPen must be set.
    template <class Paint> void StampNailPen(const engine::RaycastHit& surfaceHit, int low, int high, Paint&& paint);
    // InitPen step 5, on cleared stamps: resamples every stamp at the scale of the first (or takes the last
    // pen's, sampled from the same art).
    void SampleStamps();
    void SampleStampsAfresh();
    // The level controller and the pot row, found once (never created): a pen in a scene without the flow
    // paints as in a Normal level's Play phase.
    GameManager* Flow();
    DyeManager* Pots();

    engine::Ref<GameManager> flow; // cache of Flow()
    engine::Ref<DyeManager> pots;  // cache of Pots()
};

} // namespace salon
