/*
 * Holds the shapes, kinds, sheets and descriptions of the block templates in one table made at run
 * time. MakeRows lists the templates, and Cells, Outline and Round each turn one entry into a
 * BlockRow: the first two give it a polygon, the last a circle. BlockRows runs MakeRows on its
 * first call and hands out the same table from then on. Template numbers have gaps, so a row's
 * index does not follow from its number: template 18 stands at index 16.
 */
#include "content/BlockCatalogue.h"

#include "content/BlockShapes.h"

namespace skew {
namespace {

using K = BlockKind;
using shapes::FromCells;
using shapes::Rectangle;

// Sheets group the brick pictures: small, large and odd shapes, circles and bonus pieces,
// then one sheet per material that changes colour with the game.
enum Sheet { kSmall = 0, kLarge = 1, kOdd = 2, kRound = 3, kHeliumSheet = 4, kHeavySheet = 5, kGravitySheet = 6, kHingedSheet = 7 };

// With two bricks to a unit, a box of two by two bricks reaches 0.5 from its centre, less the
// inset. The triangles and the pyramid use the same figure, so their flat sides line up with such
// a box.
constexpr float kEdge = 0.5f - shapes::kInset;  // half a brick pair, inset like the cell shapes

// The string gives the brick grid from the top row down, with '/' between rows, '#' for a brick
// and '.' for a gap: "###/.#." is three bricks with one under the middle. A row holds a single
// polygon, so the bricks must join along their edges and enclose no hole; "#..#/#..#/####" fits
// because its hollow is open at the top.
BlockRow Cells(int number, const char* name, BlockKind kind, const char* cells, int sheet, const char* description) {
    // Values go in by the order of BlockRow's fields: the first 0 is the radius, unused beside an
    // outline, the second is hitPoints, which leaves the block its default. A field inserted in
    // the middle of BlockRow shifts this list and those of the two helpers below.
    return {number, name, kind, FromCells(cells), 0, sheet, 0, description};
}
// For shapes a brick grid cannot express, such as slanted edges or thin bars. The point lists
// written out below run counterclockwise with y upwards. An empty list must not be passed: it
// would mark the row as a circle, and one of radius 0.
BlockRow Outline(int number, const char* name, BlockKind kind, std::vector<Vec2> outline, int sheet,
                 const char* description) {
    return {number, name, kind, std::move(outline), 0, sheet, 0, description};
}
// The sheet is chosen apart from the shape: heavy circle 46 goes on the heavy sheet, while bonus
// 200, made of cells, goes on kRound.
BlockRow Round(int number, const char* name, BlockKind kind, float radius, int sheet, const char* description) {
    return {number, name, kind, {}, radius, sheet, 0, description};
}

// Shared by the plain, heavy and helium pyramids (23, 47 and 53), so a change here alters all
// three. The origin is halfway up, above the centre of area, whose height is (-kEdge - kEdge +
// kEdge) / 3 = -kEdge / 3.
std::vector<Vec2> Pyramid() { return {{-0.735f, -kEdge}, {0.735f, -kEdge}, {0, kEdge}}; }
// Shared by pole 19 and gravity pole 66; the length stays just under the 2 units of four bricks in
// a row.
std::vector<Vec2> Pole() { return Rectangle(1.97f, 0.22f); }
// A T with its head on top: the head is 1.2 wide and 0.4 high, the handle 0.24 wide and 0.8 long.
// The origin is the middle of the surrounding square and lies in the handle, 0.2 below the head.
// The corners at (-0.12, 0.2) and (0.12, 0.2) turn inwards, so whatever reads the outline has to
// cope with a concave polygon.
std::vector<Vec2> Hammer() {
    return {{-0.6f, 0.2f}, {-0.12f, 0.2f}, {-0.12f, -0.6f}, {0.12f, -0.6f},
            {0.12f, 0.2f}, {0.6f, 0.2f},   {0.6f, 0.6f},    {-0.6f, 0.6f}};
}

// Numbers must be unique: PaintBlockArt files placements and sprites under them, so a second sheet
// row with the same number would replace the first one's picture. Carts 83 to 86 share kind,
// outline and sheet, so nothing but number, name or description tells a motor cart from a plain
// one.
std::vector<BlockRow> MakeRows() {
    // Motor hinges 87 to 90 repeat the cell strings of hinges 45, 58, 60 and 65; to keep a pair
    // alike, change both. The vector copies its rows out of the braced list, a cost paid once
    // because BlockRows keeps the result.
    return {
        Cells(1, "001 Box", K::Shape, "##/##", kSmall, "Box: four bricks."),
        Cells(2, "002 Long", K::Shape, "####", kSmall, "Long: four bricks in a row."),
        Cells(3, "003 T", K::Shape, "###/.#.", kSmall, "T: three bricks and one below."),
        Cells(4, "004 L", K::Shape, "#./#./##", kSmall, "L: a corner of four bricks."),
        Cells(5, "005 J", K::Shape, ".#/.#/##", kSmall, "J: the L turned the other way."),
        Cells(6, "006 Z", K::Shape, "##./.##", kSmall, "Z: a step to the right."),
        Cells(7, "007 S", K::Shape, ".##/##.", kSmall, "S: a step to the left."),
        Cells(8, "008 Cross", K::Shape, ".#./###/.#.", kSmall, "Cross: five bricks."),
        Cells(9, "009 Big", K::Shape, "###/###/###", kLarge, "Big: nine bricks, heavy to lift."),
        Cells(10, "010 Very Long", K::Shape, "######", kLarge, "Very long: six bricks in a row."),
        Cells(11, "011 Alien", K::Shape, "#.#.#/#####/.#.#.", kOdd, "Alien: all legs and feelers."),
        Cells(12, "012 Whoa Mirror", K::Shape, "..##/####/#...", kOdd, "Whoa, mirrored."),
        Cells(13, "013 Corner", K::Shape, "##/#.", kSmall, "Corner: three bricks."),
        Cells(14, "014 Zorvel", K::Shape, "#../###/..#", kOdd, "Zorvel: a long Z."),
        Cells(15, "015 Wacky1", K::Shape, "##./.#./.##", kOdd, "Wacky: hooks at both ends."),
        Cells(16, "016 Wacky2", K::Shape, ".#./###/#..", kOdd, "Wacky: a twisted cross."),
        Cells(18, "018 Wacky4", K::Shape, "#../##./.##", kOdd, "Wacky: a staircase."),
        Outline(19, "019 Pole", K::Shape, Pole(), kSmall, "Pole: long and thin."),
        Round(20, "020 Circle", K::Shape, 1, kRound, "Circle: it rolls."),
        Outline(21, "021 Triangle Left", K::Shape, {{-kEdge, -kEdge}, {kEdge, -kEdge}, {-kEdge, kEdge}}, kSmall,
                "Triangle, upright side on the left."),
        Outline(22, "022 Triangle Right", K::Shape, {{-kEdge, -kEdge}, {kEdge, -kEdge}, {kEdge, kEdge}}, kSmall,
                "Triangle, upright side on the right."),
        Outline(23, "023 Pyramid", K::Shape, Pyramid(), kSmall, "Pyramid: a wide point."),
        Cells(24, "024 Super Long", K::Shape, "########", kLarge, "Super long: eight bricks in a row."),
        Round(27, "027 BG Ball", K::BackgroundBall, 1, -1, "Part of the scenery: it never moves."),
        Outline(28, "028 Oriented BG Box", K::BackgroundBox, Rectangle(1, 1), -1, "Part of the scenery: it never moves."),
        Cells(29, "029 Corner Big", K::Shape, "###/#../#..", kLarge, "Big corner: five bricks."),
        Cells(30, "030 Block", K::Shape, "###/###", kLarge, "Block: six bricks."),
        Cells(31, "031 Wacky1 Mirror", K::Shape, ".##/.#./##.", kOdd, "Wacky, mirrored."),
        Cells(32, "032 Wacky4 Mirror", K::Shape, "..#/.##/##.", kOdd, "Wacky staircase, mirrored."),
        Cells(33, "033 Whoa", K::Shape, "##../####/...#", kOdd, "Whoa: a long step."),
        Cells(37, "037 Connect", K::Shape, "##../.##./..##", kOdd, "Connect: three steps."),
        Cells(38, "038 Wide Cross", K::Shape, "..#../#####/..#..", kLarge, "Wide cross: long arms."),
        Cells(39, "039 Rocket", K::Shape, ".#./.#./###/#.#", kOdd, "Rocket: stands on two fins."),
        Cells(40, "040 Connect Mirror", K::Shape, "..##/.##./##..", kOdd, "Connect, mirrored."),
        Round(41, "041 Saw1", K::Saw, 1, -1, "Saw: fixed, sharp teeth."),
        Outline(42, "042 Pacman", K::Shape, shapes::Pie(0.735f, 70, 28), kOdd, "Round with a bite out of it."),
        Cells(43, "043 H", K::Shape, "#.#/###/#.#", kLarge, "H: two posts and a bar."),
        Round(44, "044 Saw2", K::Saw, 1, -1, "Saw: fixed, sharp teeth."),
        Cells(45, "045 Hinge", K::Hinged, "###", kHingedSheet, "Hinge: turns on its pin."),
        Round(46, "046 Circle 1T", K::Heavy, 1, kHeavySheet, "Heavy circle: one ton of iron."),
        Outline(47, "047 Pyramid 1T", K::Heavy, Pyramid(), kHeavySheet, "Heavy pyramid: one ton of iron."),
        Cells(48, "048 Box 1T", K::Heavy, "##/##", kHeavySheet, "Heavy box: one ton of iron."),
        Cells(49, "049 Block 1T", K::Heavy, "###/###", kHeavySheet, "Heavy block: one ton of iron."),
        Cells(51, "051 Rotating Cross", K::Hinged, ".#./###/.#.", kHingedSheet, "Rotating cross: turns on its pin."),
        Round(52, "052 Circle Helium", K::Helium, 1, kHeliumSheet, "Helium circle: floats upwards."),
        Outline(53, "053 Pyramid Helium", K::Helium, Pyramid(), kHeliumSheet, "Helium pyramid: floats upwards."),
        Cells(54, "054 Box Helium", K::Helium, "##/##", kHeliumSheet, "Helium box: floats upwards."),
        Cells(55, "055 Block Helium", K::Helium, "###/###", kHeliumSheet, "Helium block: floats upwards."),
        Outline(57, "057 Kiila", K::Shape, {{-0.985f, -0.235f}, {0.985f, -0.235f}, {0.985f, 0.235f}}, kLarge,
                "Wedge: drive it into a gap."),
        Cells(58, "058 Hinge Big", K::Hinged, "#####", kHingedSheet, "Big hinge: turns on its pin."),
        Cells(59, "059 Rotating Cross Big", K::Hinged, "..#../..#../#####/..#../..#..", kHingedSheet,
              "Big rotating cross: turns on its pin."),
        Cells(60, "060 Hinge Very Big", K::Hinged, "...#.../#######", kHingedSheet, "Very big hinge: turns on its pin."),
        Cells(61, "061 Hole Box", K::Shape, "#..#/#..#/####", kLarge, "Hole box: holds what falls in."),
        Outline(62, "062 Rotating Cross Blades", K::Hinged, shapes::Plus(2.47f, 0.22f), kHingedSheet,
                "Blades: thin arms on a pin."),
        Cells(63, "063 Rotating Cross Box", K::Hinged, "..##../..##../######/######/..##../..##..", kHingedSheet,
              "Thick rotating cross: turns on its pin."),
        Outline(64, "064 Salmiack", K::Shape, {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}}, kLarge,
                "Diamond: stands on a point."),
        Cells(65, "065 Hinge Very Big Straight", K::Hinged, "#######", kHingedSheet, "Long hinge: turns on its pin."),
        Outline(66, "066 Pole G", K::Gravity, Pole(), kGravitySheet, "Gravity pole: falls towards its own bottom."),
        Cells(67, "067 Box G", K::Gravity, "##/##", kGravitySheet, "Gravity box: falls towards its own bottom."),
        Cells(68, "068 Block G", K::Gravity, "###/###", kGravitySheet, "Gravity block: falls towards its own bottom."),
        Cells(69, "069 Cross G", K::Gravity, ".#./###/.#.", kGravitySheet, "Gravity cross: falls towards its own bottom."),
        Cells(70, "070 Wide Cross G", K::Gravity, "..#../#####/..#..", kGravitySheet,
              "Gravity wide cross: falls towards its own bottom."),
        Round(71, "071 Circle G", K::Gravity, 1, kGravitySheet, "Gravity circle: falls towards its own bottom."),
        Cells(72, "072 Box Glass", K::Glass, "##/##", -1, "Glass box: cracks under knocks, then breaks."),
        Cells(73, "073 Block Glass", K::Glass, "###/###", -1, "Glass block: cracks under knocks, then breaks."),
        Cells(74, "074 Long Glass", K::Glass, "####", -1, "Long glass: cracks under knocks, then breaks."),
        Outline(75, "075 160x20 Glass", K::Glass, Rectangle(1.6f, 0.2f), -1, "Glass pane: thin and brittle."),
        Round(76, "076 Circle Glass", K::Glass, 1, -1, "Glass circle: cracks under knocks, then breaks."),
        // The items' records keep the sizes 0.6, 0.75 and 1 that printouts and edit mode show, but
        // those figures are diameters: a round of radius 1 would not fit the container beside the
        // shapes it comes with, so the item's collider and picture are half of the record.
        Round(79, "079 Erase Bomb", K::EraseBomb, 0.5f, -1, "Erase bomb: removes the block it is dropped on (not glass)."),
        Outline(80, "080 Hammer", K::Hammer, Hammer(), -1, "Hammer: smashes the glass it is dropped on."),
        Round(81, "081 Turbine", K::Turbine, 0.459956271221576f / 0.75f, -1, "Turbine: spins when pushed."),
        Outline(82, "082 Gravity Box", K::GravityBox, Rectangle(1, 1), -1, "Gravity field: pushes what is inside it."),
        Outline(83, "083 Cart", K::Cart, Rectangle(2, 0.4f), -1, "Cart: rolls on two wheels."),
        Outline(84, "084 Cart", K::Cart, Rectangle(2, 0.4f), -1, "Cart: rolls on two wheels."),
        Outline(85, "085 Cart", K::Cart, Rectangle(2, 0.4f), -1, "Motor cart: tap it to start or stop."),
        Outline(86, "086 Cart", K::Cart, Rectangle(2, 0.4f), -1, "Motor cart: tap it to start or stop."),
        Cells(87, "087 Motor Hinge", K::MotorHinge, "###", kHingedSheet, "Motor hinge: tap it to start or stop."),
        Cells(88, "088 Motor Hinge Big", K::MotorHinge, "#####", kHingedSheet, "Big motor hinge: tap it to start or stop."),
        Cells(89, "089 Motor Hinge Very Big", K::MotorHinge, "...#.../#######", kHingedSheet,
              "Very big motor hinge: tap it to start or stop."),
        Cells(90, "090 Motor Hinge Very Big Straight", K::MotorHinge, "#######", kHingedSheet,
              "Long motor hinge: tap it to start or stop."),
        Round(91, "091 Motored Circle", K::MotoredCircle, 1, -1, "Motor wheel: tap it to start or stop."),
        Round(92, "092 Gravity Change Piece", K::GravityChangePiece, 0.5f, -1,
              "Gravity changer: the block it is dropped on falls the way the arrow points."),
        Round(93, "093 Black Hole", K::BlackHole, 0.5f, -1, "Black hole: swallows what falls in."),
        Round(94, "094 Flame Piece", K::FlamePiece, 0.5f, -1, "Flame: sets wood on fire, melts ice."),
        Round(95, "095 Wood Ball", K::WoodBall, 1, -1, "Wooden ball: it burns."),
        Outline(96, "096 Oriented Wood Box", K::WoodBox, Rectangle(1, 1), -1, "Wooden box: it burns."),
        Round(97, "097 Ice Ball", K::IceBall, 1, -1, "Ice ball: melts next to fire."),
        Outline(98, "098 Oriented Ice Box", K::IceBox, Rectangle(1, 1), -1, "Ice box: melts next to fire."),
        Round(100, "100 Circle Bonus", K::Bonus, 0.5f, kRound, "Bonus circle."),
        Cells(200, "200 Long Bonus", K::Bonus, "####", kRound, "Bonus long."),
        Outline(300, "300 Triangle Bonus", K::Bonus, {{-kEdge, -kEdge}, {kEdge, -kEdge}, {0, kEdge}}, kRound,
                "Bonus triangle."),
    };
}

}  // namespace

// The reference, and pointers to single rows, stay valid until statics are destroyed at exit,
// since the vector is const and never grows. To find a template, search for its number rather than
// index by it.
const std::vector<BlockRow>& BlockRows() {
    // A local static is built by the first call, and by one thread only if several arrive
    // together. Code that runs while other statics are being set up can therefore ask for the rows
    // too.
    static const std::vector<BlockRow> rows = MakeRows();
    return rows;
}

}  // namespace skew
