/*
 * Lists, in a fixed order, the picture sheets the game loads, with each sheet's cel grid and its
 * mask flag. The table is one constexpr array of string_view and int literals, so it sits in
 * static storage and can be indexed or iterated at compile time. A row's position in the array is
 * its index, which the trailing comment on each row repeats. The eight crosshair pictures are
 * counted apart by kTargetImageCount and take up none of the 157 rows.
 */
#pragma once

#include <array>
#include <string_view>

namespace assetgen
{

// The game's image table: 157 rows loaded as "images\\" + name, cut into columns x rows cels;
// mask marks the sheets the game builds a collision mask for. Order is the game's row index.
struct ImageRow
{
    // Views a string literal, so it stays valid for the whole program. Names are lower case and
    // carry no extension. A background row keeps its folder inside the name: joined to the game's
    // prefix, row 12 gives images\backgrounds/rududoroveri_sky, which mixes both separators in one
    // path.
    std::string_view name; // '/' separates the backgrounds folder
    // Cels across the sheet; times rows, this gives the cel count, e.g. gun at 21 x 5 has 105 cels
    // and tank at 10 x 1 has 10. Every row here has at least 1 column, so a cel width of sheet
    // width / columns never divides by zero. In a sheet laid out the way PackSheet lays one out,
    // cel i sits at column i % columns and row i / columns, e.g. gun cel 30 is at column 9, row 1.
    int columns;
    // Cel rows. 149 of the 157 rows have 1. The eight with more are gun and bullets (5), flakguns,
    // lasers and staticstrike (3), and enemygun, upgradebtns and bigmissile (2). staticstrike is
    // the only sheet whose cels are stacked purely vertically, at 1 x 3.
    int rows;
    // One flag for the whole sheet, so it covers every cel, e.g. all 20 cels of missile at row 38.
    // The grid does not decide it: gun and bullets share 21 x 5, but only bullets is set, and tank
    // is set while tankshadow is not.
    bool mask;
};

// Inserting, removing or swapping a row shifts the index of every later row; appending at the end
// and raising the size keeps the existing indices. The compiler checks the count 157 in one
// direction only: more initializers fail to compile, but fewer compile and leave the last elements
// value-initialized, with an empty name and 0 columns and rows. The double braces are needed
// because each element is itself brace-initialized inside std::array's inner array.
inline constexpr std::array<ImageRow, 157> kImageTable{{
    {"title", 1, 1, false},                           // 0
    {"stormhull", 2, 1, false},                       // 1
    {"loadingframe", 1, 1, false},                    // 2
    {"loadinginside", 1, 1, false},                   // 3
    {"loadingslider", 1, 1, false},                   // 4
    {"loadingbullet", 1, 1, false},                   // 5
    {"loadingglow", 1, 1, false},                     // 6
    {"cursor_dragging", 1, 1, false},                 // 7
    {"cursor_hand", 1, 1, false},                     // 8
    {"cursor_pointer", 1, 1, false},                  // 9
    {"cursor_text", 1, 1, false},                     // 10
    {"statusbar", 1, 1, false},                       // 11
    {"backgrounds/rududoroveri_sky", 1, 1, false},    // 12
    {"backgrounds/rududoroveri_bg", 1, 1, false},     // 13
    {"backgrounds/rududoroveri_bg2", 1, 1, false},    // 14
    {"backgrounds/rududoroveri_map", 1, 1, false},    // 15
    {"backgrounds/rududoroveri_ground", 1, 1, false}, // 16
    {"tank", 10, 1, true},                            // 17
    {"tankshadow", 1, 1, false},                      // 18
    {"gun", 21, 5, false},                            // 19
    {"bullets", 21, 5, true},                         // 20
    {"rotors", 7, 1, false},                          // 21
    {"spark", 10, 1, false},                          // 22
    {"dumbbomb", 10, 1, true},                        // 23
    {"lgb", 21, 1, true},                             // 24
    {"hellfire", 21, 1, true},                        // 25
    {"crater", 5, 1, false},                          // 26
    {"rock", 1, 1, true},                             // 27
    {"tankflame", 20, 1, false},                      // 28
    {"nukeicon", 1, 1, false},                        // 29
    {"muzzleflash", 5, 1, false},                     // 30
    {"powerups", 12, 1, true},                        // 31
    {"shield", 10, 1, true},                          // 32
    {"shieldzap", 10, 1, false},                      // 33
    {"smoke", 1, 1, false},                           // 34
    {"dialog", 1, 1, false},                          // 35
    {"fragbomb", 10, 1, true},                        // 36
    {"bombfrag", 1, 1, true},                         // 37
    {"missile", 20, 1, true},                         // 38
    {"flakflash", 5, 1, true},                        // 39
    {"buttonbracket", 3, 1, false},                   // 40
    {"button", 3, 1, false},                          // 41
    {"buttonglow", 3, 1, false},                      // 42
    {"slidertrack", 1, 1, false},                     // 43
    {"sliderthumb", 1, 1, false},                     // 44
    {"checked", 1, 1, false},                         // 45
    {"unchecked", 1, 1, false},                       // 46
    {"tracks", 1, 1, false},                          // 47
    {"gasstation", 1, 1, false},                      // 48
    {"gassign", 1, 1, false},                         // 49
    {"gaspump", 1, 1, false},                         // 50
    {"armory", 1, 1, false},                          // 51
    {"upgrades", 6, 1, false},                        // 52
    {"laserglare", 10, 1, false},                     // 53
    {"rocket", 21, 1, true},                          // 54
    {"upgradeglow", 1, 1, false},                     // 55
    {"ironbomb", 10, 1, true},                        // 56
    {"pupcopter", 1, 1, true},                        // 57
    {"puprotor", 7, 1, false},                        // 58
    {"crates", 4, 1, true},                           // 59
    {"casing", 1, 1, false},                          // 60
    {"satlaser", 10, 1, false},                       // 61
    {"dontshoot", 1, 1, false},                       // 62
    {"beam", 1, 1, false},                            // 63
    {"beamfire", 5, 1, false},                        // 64
    {"beamfringe", 5, 1, false},                      // 65
    {"enemygun", 10, 2, false},                       // 66
    {"enemytankshadow", 1, 1, false},                 // 67
    {"upgradebubble", 1, 1, false},                   // 68
    {"armoryglow", 1, 1, false},                      // 69
    {"bolt", 5, 1, true},                             // 70
    {"staticspark", 10, 1, false},                    // 71
    {"staticglow", 5, 1, false},                      // 72
    {"megameter", 1, 1, false},                       // 73
    {"mainmenu", 1, 1, false},                        // 74
    {"mainsmallbtn", 1, 1, false},                    // 75
    {"mainbigbtn", 1, 1, false},                      // 76
    {"map", 1, 1, false},                             // 77
    {"mission1", 1, 1, false},                        // 78
    {"mission2", 1, 1, false},                        // 79
    {"mission3", 1, 1, false},                        // 80
    {"mission4", 1, 1, false},                        // 81
    {"mission5", 1, 1, false},                        // 82
    {"mission6", 1, 1, false},                        // 83
    {"mission7", 1, 1, false},                        // 84
    {"mission8", 1, 1, false},                        // 85
    {"mission9", 1, 1, false},                        // 86
    {"mission10", 1, 1, false},                       // 87
    {"upgradebtns", 2, 2, false},                     // 88
    {"mainglow", 1, 1, false},                        // 89
    {"tankicon", 1, 1, false},                        // 90
    {"mappointer", 1, 1, false},                      // 91
    {"megalaser", 4, 1, false},                       // 92
    {"maprect", 4, 1, false},                         // 93
    {"reinforcement", 1, 1, false},                   // 94
    {"largeinsignia", 19, 1, false},                  // 95
    {"smallinsignia", 19, 1, false},                  // 96
    {"nukebg", 1, 1, false},                          // 97
    {"fire", 1, 1, false},                            // 98
    {"orb", 2, 1, true},                              // 99
    {"rpg", 10, 1, true},                             // 100
    {"explosion", 20, 1, false},                      // 101
    {"blimpprop", 5, 1, false},                       // 102
    {"help", 1, 1, false},                            // 103
    {"mouse", 3, 1, false},                           // 104
    {"milemarker", 1, 1, false},                      // 105
    {"miletext", 5, 1, false},                        // 106
    {"tankflash", 1, 1, false},                       // 107
    {"headmissile", 20, 1, true},                     // 108
    {"sanddust", 1, 1, false},                        // 109
    {"boulder", 5, 1, true},                          // 110
    {"airmine", 5, 1, true},                          // 111
    {"meteorite", 10, 1, true},                       // 112
    {"bigdebris", 6, 1, false},                       // 113
    {"fatboy", 10, 1, true},                          // 114
    {"fatboyflash", 1, 1, false},                     // 115
    {"rocketpod", 21, 1, false},                      // 116
    {"flakguns", 21, 3, false},                       // 117
    {"lasers", 21, 3, false},                         // 118
    {"staticstrike", 1, 3, false},                    // 119
    {"homing", 3, 1, false},                          // 120
    {"upgradelvl", 4, 1, false},                      // 121
    {"laserburn", 10, 1, false},                      // 122
    {"statuscovers", 1, 1, false},                    // 123
    {"burstrocket", 8, 1, true},                      // 124
    {"moon", 1, 1, false},                            // 125
    {"mushfire", 3, 1, false},                        // 126
    {"mushsmoke", 3, 1, false},                       // 127
    {"medrotor", 6, 1, false},                        // 128
    {"dozershadow", 1, 1, false},                     // 129
    {"deflectshield", 4, 1, false},                   // 130
    {"credits", 1, 1, false},                         // 131
    {"atmenu", 1, 1, false},                          // 132
    {"danger", 1, 1, false},                          // 133
    {"advancebtn", 1, 1, false},                      // 134
    {"bulletglow", 2, 1, false},                      // 135
    {"propfighter", 4, 1, true},                      // 136
    {"smalljet", 1, 1, true},                         // 137
    {"bomber", 1, 1, true},                           // 138
    {"jetfighter", 1, 1, true},                       // 139
    {"truck", 10, 1, true},                           // 140
    {"bigbomber", 1, 1, true},                        // 141
    {"smallcopter", 5, 1, true},                      // 142
    {"medcopter", 7, 1, true},                        // 143
    {"bigcopter", 9, 1, true},                        // 144
    {"deltabomber", 1, 1, true},                      // 145
    {"deltajet", 1, 1, true},                         // 146
    {"bigmissile", 10, 2, true},                      // 147
    {"superbomber", 1, 1, true},                      // 148
    {"fatbomber", 1, 1, true},                        // 149
    {"blimp", 1, 1, true},                            // 150
    {"satellite", 10, 1, true},                       // 151
    {"strafer", 10, 1, true},                         // 152
    {"enemytank", 10, 1, true},                       // 153
    {"dozer", 10, 1, true},                           // 154
    {"deflector", 1, 1, true},                        // 155
    {"cruise", 8, 1, true},                           // 156
}};

// The eight crosshair pictures "images\\target1" .. "images\\target8" are loaded beside the table.
inline constexpr int kTargetImageCount = 8;

} // namespace assetgen
