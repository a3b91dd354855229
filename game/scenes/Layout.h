#pragma once

#include "engine/Math.h"

// The play scene's layout: every fixed position, rotation, size and viewpoint the builders place things
// at, in one place. Scene units (metres-ish); +x right, +y up, +z away from the player across the table;
// Euler angles in degrees (R = Ry * Rx * Rz). The numbers the game code moves things to are fixed by the
// rules; the rest is fitted around them so that each view shows what it must, checked by projecting with
// the camera below (a view (p, (a, 0, 0)) looks at the plane y = h at z = p.z + (p.y - h) / tan(a)).
//
// Builders read positions from here; nobody else hard-codes a scene number.
//
// Objects the flow builder makes first, for the later builders to hang their pieces under (found by name):
//   "StagePaper" (scene[0] = [1] = [4], at the origin)  > "PaperRig" at PAPER_RIG_POS: parent of "contrastPaper"
//                                                        > "FingerRig" > "finger" (the reference finger)
//   "StagePage"  (scene[2], at the origin, unrotated)   : parent of the page pair "contrastPaper2"/"contrastPaper2_2"
//   "StageCustomer" (scene[3], at the origin)           : customers, "finger3", "finger3_draw", "rablecloth"
// Everything else (pots, pen, pouring corner, nail corner) sits at the scene root at the numbers below.
namespace salon::layout
{
using engine::Vector3;

// --- Camera ---------------------------------------------------------------------------------------------
// Pinhole camera, vertical field of view 60 degrees at 9:16 portrait. At other ratios the horizontal view
// (36 degrees = 2 atan(tan 30 * 9 / 16)) is kept, so the table fits the width on any window.
inline constexpr float CAMERA_FOV = 60.0f;            // vertical, degrees, at 9:16
inline constexpr float CAMERA_HORIZONTAL_FOV = 36.0f; // kept at other aspects
inline constexpr float CAMERA_NEAR = 0.01f;           // the paint views sit 1.2 above the table
inline constexpr float CAMERA_FAR = 100.0f;

// The rig root is authored at the painting view: Normal and Game1 paint from the authored pose, and the
// return from judging flies to exactly this pose (tips and hints placed in screen space stay put).
inline constexpr Vector3 PAINT_VIEW_POS{0, 1.21f, -0.286f}; // covers table z -0.73..0.73, x +-0.4
inline constexpr Vector3 PAINT_VIEW_ROT{80, 0, 0};
inline constexpr Vector3 GAME2_VIEW_POS{0, 1.211f, -0.05f}; // straight down on the page
inline constexpr Vector3 GAME2_VIEW_ROT{90, 0, 0};
inline constexpr Vector3 JUDGE_VIEW_POS{0, 1.04f, 1.29f}; // covers z 0.72..1.86, x +-0.32
inline constexpr Vector3 JUDGE_VIEW_ROT{90, 0, 0};
inline constexpr Vector3 GAME2_JUDGE_VIEW_POS{0, 0.75f, 0.47f}; // covers z 0.04..0.9, x +-0.245
inline constexpr Vector3 GAME2_JUDGE_VIEW_ROT{90, 0, 0};
inline constexpr Vector3 POUR_VIEW_POS{3.672f, 0.15f, 0.511f}; // level, along +z at the cups
inline constexpr Vector3 POUR_VIEW_ROT{0, 0, 0};
inline constexpr Vector3 NAIL_VIEW_POS{6.958f, 0.75f, 1.142f}; // down on the nail corner, rolled
inline constexpr Vector3 NAIL_VIEW_ROT{70, 0, -20.4f};
inline constexpr Vector3 GAME3_OVERVIEW_POS{0, 7.3f, -7.3f}; // the customer across the table
inline constexpr Vector3 GAME3_OVERVIEW_ROT{13, 0, 0};
inline constexpr Vector3 GAME3_PAINT_VIEW_POS{0, 1.22f, -0.2f}; // end of the entry flight; "result" start
inline constexpr Vector3 GAME3_PAINT_VIEW_ROT{80, 0, 0};
inline constexpr float GAME3_FLIGHT_TIME = 1.2f;  // seconds
inline constexpr float GAME3_FLIGHT_DELAY = 0.3f; // seconds
// The camera's reference object (`taget`): anything fixed; the paper's painting spot.
inline constexpr Vector3 CAMERA_TARGET_POS{0, 0, 0};

// --- Managers at the scene root -------------------------------------------------------------------------
// Pots: the bottom row of the painting view, tilted toward the camera like the Game3 placement.
inline constexpr Vector3 DYE_MANAGER_POS{0, 0.01f, -0.36f};
inline constexpr Vector3 DYE_MANAGER_ROT{15, 0, 0};
inline constexpr float DYE_ROW_SPACING = 0.1f;                     // DyeManager.distance
inline constexpr float POT_SCALE = 1.25f;                          // the size ShowDye restores
inline constexpr float POT_TIPS_POINT_Y = 0.11f;                   // counter label above the pot pivot
inline constexpr float POT_MAX_HEIGHT = 0.08f;                     // before scale; fits under the Game2 page
inline constexpr Vector3 GAME2_DYE_MANAGER_POS{0, 0.1f, -0.49f};   // set by code in Game2, clear of Done
inline constexpr Vector3 GAME3_DYE_MANAGER_POS{0, 0, -0.3f};       // set by code in Game3

// The pen holder sits at the origin unrotated (the pen is placed in world and clamped in local numbers).
inline constexpr Vector3 PLAYER_POS{0, 0, 0};
inline constexpr Vector3 PEN_AUTHORED_POS{0.45f, 0.05f, -0.6f}; // just off the lower right; slides in
inline constexpr Vector3 PEN_ENTRY_POS{0.1f, 0.05f, -0.188f};   // where the start click moves it
inline constexpr Vector3 PEN_TIPS_WAIT_POS{0.1f, 0.05f, -0.189f};
inline constexpr Vector3 PEN_DRAW_NAIL_POS{7, 0.05f, 1.304f};
inline constexpr Vector3 PEN_PLAY_CLAMP_MIN{-0.35f, 0, -0.5f}; // local x, z (y kept)
inline constexpr Vector3 PEN_PLAY_CLAMP_MAX{0.3f, 0, 0.35f};
inline constexpr Vector3 PEN_NAIL_CLAMP_MIN{6.8f, 0, 1.15f};
inline constexpr Vector3 PEN_NAIL_CLAMP_MAX{7.05f, 0, 1.45f};
// One drag across the screen's width moves the pen across the paper's width (PAPER_WIDTH below).
inline constexpr float PEN_DRAG_PER_SCREEN = 0.6f; // scene units per full screen width

// --- Zone A: paint and judge table (StagePaper, scene[0] = scene[1] = scene[4]) -------------------------
inline constexpr Vector3 TABLE_MIN{-1, -0.06f, -1}; // table top at y 0
inline constexpr Vector3 TABLE_MAX{1, 0, 2.2f};
// The judging moves are local numbers 3.42 apart in z for sheet and finger, so each hangs under its own
// rig: parent = wanted judging position - local judging position.
// Judged, the sheet lies in the middle of the view, right of centre, between the score at the top and the
// buttons at the bottom; the reference finger lies beside it on the left, its nail level with the sheet.
// Painting, the finger's nail sits at the upper left, clear of the level pill and of the shop button.
inline constexpr Vector3 PAPER_RIG_POS{-0.075f, -0.233f, 2.79f};
inline constexpr Vector3 PAPER_LOCAL_POS{0.05f, 0.243f, -2.69f}; // world (-0.025, 0.01, 0.1): painting spot
inline constexpr float PAPER_WIDTH = 0.6f;                       // x; covers the pen's reach above the pots
static_assert(PEN_DRAG_PER_SCREEN == PAPER_WIDTH, "a drag across the screen moves the pen across the paper");
inline constexpr float PAPER_DEPTH = 0.58f;                            // z; uv (0,0) at the -x/-z corner
inline constexpr Vector3 PAPER_JUDGE_LOCAL_POS{0.165f, 0.293f, -1.5f}; // world (0.09, 0.06, 1.29), scale 0.7
inline constexpr float PAPER_JUDGE_SCALE = 0.7f;
inline constexpr Vector3 FINGER_RIG_POS{-0.19f, 0, -0.52f};
inline constexpr Vector3 FINGER_LOCAL_POS{0, 0, 1.03f}; // world (-0.19, 0, 0.51): upper left of the paint view
inline constexpr Vector3 FINGER_JUDGE_LOCAL_POS{0, 0.167f, 1.92f}; // world (-0.19, 0.167, 1.4): beside the sheet
inline constexpr float FINGER_WIDTH = 0.16f;                       // reference finger, nail at its pivot
inline constexpr float FINGER_LENGTH = 0.55f;                      // runs +z off the top edge

// --- Zone B: pouring corner (Game1/Game4), x about 3.7 --------------------------------------------------
// The manager also carries the bottle into the nail view (code: local (3.13, 0, 0.2) = world (6.83, 0, 1.3)),
// where it stands left of the painted finger, clear of the "Finish" button.
inline constexpr Vector3 DUMP_DYE_MANAGER_POS{3.70f, 0, 1.10f}; // unrotated, scale 1
inline constexpr Vector3 BOTTLE_LOCAL_POS{-0.06f, 0, 0.315f};   // world (3.64, 0, 1.415), child 0
inline constexpr float CUP_SHELF_Y = 0.25f;                     // cup pivots at local y 0.25, z 0.6
// The code raises a cup to the bottle + 0.3 up + 0.18 right and rolls it 65-70 degrees: a cup drawn around
// its pivot would hang beside the bottle. Each cup is drawn this far from its pivot (in its own frame), so the
// rolled cup's lip comes to rest just over the bottle's mouth; upright on the shelf the cups stand this far
// left of and above their pivots, on a shelf raised to match.
inline constexpr Vector3 CUP_BODY_OFFSET{-0.105f, 0.038f, 0};
inline constexpr Vector3 POUR_TABLE_MIN{3.1f, -0.06f, 0.8f};
inline constexpr Vector3 POUR_TABLE_MAX{4.3f, 0, 2.4f};
inline constexpr Vector3 PREVIEW_ANCHOR_POS{0, -0.8f, 0};              // holds nailTf so its target is in view
inline constexpr Vector3 NAIL_TF_AUTHORED_LOCAL{3.471f, 2.3f, 1.865f}; // slides down to (3.471, 1.3, 1.865)
inline constexpr Vector3 NAIL_TF_TARGET_LOCAL{3.471f, 1.3f, 1.865f};   // world (3.471, 0.5, 1.865)
inline constexpr Vector3 BOTTLE_AT_DRAW_NAIL_LOCAL{3.13f, 0, 0.2f};    // world (6.802, 0, 1.165)
inline constexpr int MAX_POURING_CUPS = 4;

// --- Zone C: nail corner (Game1/Game4), x about 7 -------------------------------------------------------
inline constexpr Vector3 NAIL_TABLE_MIN{6.3f, -0.06f, 0.7f};
inline constexpr Vector3 NAIL_TABLE_MAX{7.6f, 0, 2.0f};
// The nail camera's screen-up on the table is (0.37, 0, 0.93) (its -20.4 roll): the hand points that way.
// The pen arrives at PEN_DRAW_NAIL_POS; the camera's line of sight through its tip meets the nail plane at
// (7.0, 1.31), and its reach (the clamp seen through the tip) at x 6.79..7.05, z 1.15..1.46. The nail sits a
// little left of the arrival point on screen, toward the middle of the reach: the pen arrives over the
// nail's right half and reaches past all of its edges.
inline constexpr Vector3 NAIL_HAND_POS{6.978f, 0, 1.319f}; // nail plate centre (y 0.02)
inline constexpr Vector3 NAIL_HAND_ROT{0, 21.6f, 0};
inline constexpr float NAIL_PLATE_WIDTH = 0.08f;
inline constexpr float NAIL_PLATE_LENGTH = 0.11f;

// --- Zone D: page stage (StagePage, scene[2]) at the origin ---------------------------------------------
// The page's parent sits at the origin unrotated and unscaled (code sets world and local positions alike).
inline constexpr float DESK_TOP_Y = -0.03f; // below -0.02: the turned pages drop there
inline constexpr Vector3 DESK_MIN{-0.9f, -0.09f, -1.0f};
inline constexpr Vector3 DESK_MAX{0.9f, DESK_TOP_Y, 1.2f};
inline constexpr Vector3 PAGE_POS{0, 0.001f, 0};                // contrastPaper2 (page reset spot)
inline constexpr Vector3 PAGE2_POS{0, 0.0005f, 0};              // contrastPaper2_2, the blank page under it
inline constexpr Vector3 PAGE_FOOTPRINT_MIN{-0.23f, 0, -0.40f}; // relative to the page pivot; hinge at -x
inline constexpr Vector3 PAGE_FOOTPRINT_MAX{0.23f, 0, 0.26f};
inline constexpr Vector3 PAGE_JUDGE_LOCAL_POS{0.075f, 0, 0.512f};       // scale 0.6 -> x -0.06..0.21, z 0.272..0.668
inline constexpr Vector3 GAME2_SWATCH_POS{0.3f, 0.001f, -0.1f};         // target swatch beside the page
inline constexpr Vector3 GAME2_SWATCH_JUDGE_POS{-0.15f, 0.001f, 0.47f}; // left of the judged page

// --- Zone E: customer stage (StageCustomer, scene[3]) ---------------------------------------------------
inline constexpr Vector3 SALON_TABLE_MIN{-3, -0.06f, -1};
inline constexpr Vector3 SALON_TABLE_MAX{3, 0, 4.5f};
inline constexpr float SALON_FLOOR_Y = -9.0f;
inline constexpr Vector3 CUSTOMER_POS{0, -9, 7}; // seated, facing the player
inline constexpr Vector3 CUSTOMER_ROT{0, 180, 0};
inline constexpr float CUSTOMER_SCALE = 12.0f;                      // a model in metres; head top ~15.6 up
inline constexpr Vector3 FINGER3_DRAW_POS{0, -1, 3.36f};            // authored inactive, under the table
inline constexpr Vector3 FINGER3_DRAW_NAIL_LOCAL{0, 0.1f, -1.3f};   // nail top below the pen probe (0.15)
inline constexpr Vector3 FINGER3_DRAW_PRESENT_POS{0.025f, 0, 1.5f}; // Game3Init: nail at (0.025, 0.1, 0.2)
inline constexpr Vector3 FINGER3_DRAW_JUDGE_POS{0.17f, 0, 1.36f};
inline constexpr Vector3 FINGER3_POS{-0.13f, 0, -2.5f}; // reference hand with the target nail
inline constexpr Vector3 FINGER3_JUDGE_POS{-0.13f, 0, -1.4f};
inline constexpr Vector3 FINGER3_JUDGE_ROT{0, 180, 0};
inline constexpr float FINGER3_WIDTH = 0.15f;
inline constexpr Vector3 RABLECLOTH_POS{0, 0.002f, 0.1f}; // 0.3 x 0.3 mesh, shown at scale 5
inline constexpr float RABLECLOTH_SIZE = 0.3f;
inline constexpr float RABLECLOTH_SHOWN_SCALE = 5.0f;
inline constexpr Vector3 REACTION_FX_POS{0, 0.25f, 0.45f}; // top of the Game3 painting view
// The window on her face while her hand is painted: a camera in front of her at eye height (her head spans
// about y 4.5..6.6 seated), drawn into the upper left of the screen, under the back button and clear of the
// target-nail picture on the right.
inline constexpr Vector3 CUSTOMER_VIEW_POS{0, 5.0f, 0.0f}; // far enough back for a cheer's raised arms
inline constexpr Vector3 CUSTOMER_VIEW_ROT{0, 0, 0};
inline constexpr float CUSTOMER_VIEW_FOV = 36.0f;                          // vertical, degrees
inline constexpr float CUSTOMER_VIEW_RECT[4] = {0.03f, 0.63f, 0.3f, 0.2f}; // x, y, width, height of the screen
inline constexpr Vector3 MARKER_OFFSET_UP_RIGHT{1.06f, 0.07f, 16};         // (up * 1.06 + right * 0.07) * 16 above her

// --- Background -------------------------------------------------------------------------------------------
inline constexpr float SKY_RADIUS = 60.0f; // dome around the origin, inside CAMERA_FAR

} // namespace salon::layout
