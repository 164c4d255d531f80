/*
 * Declares the fixed lookup tables that turn image, sound, font and music ids into file names and
 * settings. The ids are unscoped enums, and each id's value is its row in the table. The image and
 * sound tables are extern arrays sized by kImageCount and kSoundCount, and a static_assert after
 * each enum ties its last id to that count. The font names are sized by the enumerator kFontCount,
 * so a font added before it grows the array by itself. Music ids have no table: ids 1 to 5 pair
 * with the start orders kMusicBattleOrder to kMusicTitleOrder, and the two fade speeds set how
 * fast a song's volume changes.
 */
#pragma once

// The game's fixed tables: the image table (157 sprite sheets, addressed by row), the sound table
// (92 effects with their base volumes), the eight fonts and the six music ids. Every screen and
// battle object names its pictures and sounds by these ids, so the enums and the tables must keep
// the same order.

#include <array>

namespace IronBarrage
{

// [SECTION] Images

struct ImageRow
{
    // The sheet's path below the images folder. The table stores only the pointer, so the text it
    // points to must stay valid for as long as the table is read.
    const char* name; // below "images\"
    int columns;      // cel grid
    // With columns this fixes the cel count: a sheet of 4 columns and 2 rows holds 8 cels.
    int rows;
    bool mask;        // the collision mask is built when the sheet is loaded
    bool noTexture16; // image flag 8: never kept as a 16-bit texture
};

// Must equal the number of ImageId values; the static_assert after the enum fails to compile when
// the last id and this count disagree.
inline constexpr int kImageCount = 157;
// Rows 0 to 10 are IMAGE_TITLE through IMAGE_CURSOR_TEXT. Moving an image into or out of that
// range changes which pictures exist before the loading thread has run.
inline constexpr int kInitImageCount = 11; // rows 0 to 10 are loaded by Init, the rest by the loading thread

// One definition is shared by every file that includes this header, indexed by ImageId:
// kImageTable[IMAGE_TANK] is row 17.
extern const std::array<ImageRow, kImageCount> kImageTable;

// Unscoped and based on int, so each id converts to an index without a cast. The values count up
// from 0 in the order written, so inserting an id shifts every later one and needs a table row at
// the same place.
enum ImageId : int
{
    IMAGE_TITLE,           // 0
    IMAGE_STORMHULL,       // 1
    IMAGE_LOADINGFRAME,    // 2
    IMAGE_LOADINGINSIDE,   // 3
    IMAGE_LOADINGSLIDER,   // 4
    IMAGE_LOADINGBULLET,   // 5
    IMAGE_LOADINGGLOW,     // 6
    IMAGE_CURSOR_DRAGGING, // 7
    IMAGE_CURSOR_HAND,     // 8
    IMAGE_CURSOR_POINTER,  // 9
    IMAGE_CURSOR_TEXT,     // 10
    IMAGE_STATUSBAR,       // 11
    IMAGE_BG_SKY,          // 12
    IMAGE_BG_BACK,         // 13
    IMAGE_BG_BACK2,        // 14
    IMAGE_BG_MAP,          // 15
    IMAGE_BG_GROUND,       // 16
    IMAGE_TANK,            // 17
    IMAGE_TANKSHADOW,      // 18
    IMAGE_GUN,             // 19
    IMAGE_BULLETS,         // 20
    IMAGE_ROTORS,          // 21
    IMAGE_SPARK,           // 22
    IMAGE_DUMBBOMB,        // 23
    IMAGE_LGB,             // 24
    IMAGE_HELLFIRE,        // 25
    IMAGE_CRATER,          // 26
    IMAGE_ROCK,            // 27
    IMAGE_TANKFLAME,       // 28
    IMAGE_NUKEICON,        // 29
    IMAGE_MUZZLEFLASH,     // 30
    IMAGE_POWERUPS,        // 31
    IMAGE_SHIELD,          // 32
    IMAGE_SHIELDZAP,       // 33
    IMAGE_SMOKE,           // 34
    IMAGE_DIALOG,          // 35
    IMAGE_FRAGBOMB,        // 36
    IMAGE_BOMBFRAG,        // 37
    IMAGE_MISSILE,         // 38
    IMAGE_FLAKFLASH,       // 39
    IMAGE_BUTTONBRACKET,   // 40
    IMAGE_BUTTON,          // 41
    IMAGE_BUTTONGLOW,      // 42
    IMAGE_SLIDERTRACK,     // 43
    IMAGE_SLIDERTHUMB,     // 44
    IMAGE_CHECKED,         // 45
    IMAGE_UNCHECKED,       // 46
    IMAGE_TRACKS,          // 47
    IMAGE_GASSTATION,      // 48
    IMAGE_GASSIGN,         // 49
    IMAGE_GASPUMP,         // 50
    IMAGE_ARMORY,          // 51
    IMAGE_UPGRADES,        // 52
    IMAGE_LASERGLARE,      // 53
    IMAGE_ROCKET,          // 54
    IMAGE_UPGRADEGLOW,     // 55
    IMAGE_IRONBOMB,        // 56
    IMAGE_PUPCOPTER,       // 57
    IMAGE_PUPROTOR,        // 58
    IMAGE_CRATES,          // 59
    IMAGE_CASING,          // 60
    IMAGE_SATLASER,        // 61
    IMAGE_DONTSHOOT,       // 62
    IMAGE_BEAM,            // 63
    IMAGE_BEAMFIRE,        // 64
    IMAGE_BEAMFRINGE,      // 65
    IMAGE_ENEMYGUN,        // 66
    IMAGE_ENEMYTANKSHADOW, // 67
    IMAGE_UPGRADEBUBBLE,   // 68
    IMAGE_ARMORYGLOW,      // 69
    IMAGE_BOLT,            // 70
    IMAGE_STATICSPARK,     // 71
    IMAGE_STATICGLOW,      // 72
    IMAGE_MEGAMETER,       // 73
    IMAGE_MAINMENU,        // 74
    IMAGE_MAINSMALLBTN,    // 75
    IMAGE_MAINBIGBTN,      // 76
    IMAGE_MAP,             // 77
    IMAGE_MISSION1,        // 78
    IMAGE_MISSION2,        // 79
    IMAGE_MISSION3,        // 80
    IMAGE_MISSION4,        // 81
    IMAGE_MISSION5,        // 82
    IMAGE_MISSION6,        // 83
    IMAGE_MISSION7,        // 84
    IMAGE_MISSION8,        // 85
    IMAGE_MISSION9,        // 86
    IMAGE_MISSION10,       // 87
    IMAGE_UPGRADEBTNS,     // 88
    IMAGE_MAINGLOW,        // 89
    IMAGE_TANKICON,        // 90
    IMAGE_MAPPOINTER,      // 91
    IMAGE_MEGALASER,       // 92
    IMAGE_MAPRECT,         // 93
    IMAGE_REINFORCEMENT,   // 94
    IMAGE_LARGEINSIGNIA,   // 95
    IMAGE_SMALLINSIGNIA,   // 96
    IMAGE_NUKEBG,          // 97
    IMAGE_FIRE,            // 98
    IMAGE_ORB,             // 99
    IMAGE_RPG,             // 100
    IMAGE_EXPLOSION,       // 101
    IMAGE_BLIMPPROP,       // 102
    IMAGE_HELP,            // 103
    IMAGE_MOUSE,           // 104
    IMAGE_MILEMARKER,      // 105
    IMAGE_MILETEXT,        // 106
    IMAGE_TANKFLASH,       // 107
    IMAGE_HEADMISSILE,     // 108
    IMAGE_SANDDUST,        // 109
    IMAGE_BOULDER,         // 110
    IMAGE_AIRMINE,         // 111
    IMAGE_METEORITE,       // 112
    IMAGE_BIGDEBRIS,       // 113
    IMAGE_FATBOY,          // 114
    IMAGE_FATBOYFLASH,     // 115
    IMAGE_ROCKETPOD,       // 116
    IMAGE_FLAKGUNS,        // 117
    IMAGE_LASERS,          // 118
    IMAGE_STATICSTRIKE,    // 119
    IMAGE_HOMING,          // 120
    IMAGE_UPGRADELVL,      // 121
    IMAGE_LASERBURN,       // 122
    IMAGE_STATUSCOVERS,    // 123
    IMAGE_BURSTROCKET,     // 124
    IMAGE_MOON,            // 125
    IMAGE_MUSHFIRE,        // 126
    IMAGE_MUSHSMOKE,       // 127
    IMAGE_MEDROTOR,        // 128
    IMAGE_DOZERSHADOW,     // 129
    IMAGE_DEFLECTSHIELD,   // 130
    IMAGE_CREDITS,         // 131
    IMAGE_ATMENU,          // 132
    IMAGE_DANGER,          // 133
    IMAGE_ADVANCEBTN,      // 134
    IMAGE_BULLETGLOW,      // 135
    IMAGE_PROPFIGHTER,     // 136
    IMAGE_SMALLJET,        // 137
    IMAGE_BOMBER,          // 138
    IMAGE_JETFIGHTER,      // 139
    IMAGE_TRUCK,           // 140
    IMAGE_BIGBOMBER,       // 141
    IMAGE_SMALLCOPTER,     // 142
    IMAGE_MEDCOPTER,       // 143
    IMAGE_BIGCOPTER,       // 144
    IMAGE_DELTABOMBER,     // 145
    IMAGE_DELTAJET,        // 146
    IMAGE_BIGMISSILE,      // 147
    IMAGE_SUPERBOMBER,     // 148
    IMAGE_FATBOMBER,       // 149
    IMAGE_BLIMP,           // 150
    IMAGE_SATELLITE,       // 151
    IMAGE_STRAFER,         // 152
    IMAGE_ENEMYTANK,       // 153
    IMAGE_DOZER,           // 154
    IMAGE_DEFLECTOR,       // 155
    IMAGE_CRUISE,          // 156
};
// This checks only the last id against the count. An id added without a row fails here, but two
// swapped rows, or a row in the wrong place, still compile.
static_assert(IMAGE_CRUISE == kImageCount - 1, "the image ids must follow the image table");

// The eight crosshair pictures, "images\target1" to "images\target8".
inline constexpr int kTargetImageCount = 8;

// [SECTION] Sounds

struct SoundRow
{
    const char* name;  // below "sounds\", without extension
    double baseVolume; // 0.0 to 1.0
};

// Must equal the number of SoundId values; the static_assert after the enum checks it.
inline constexpr int kSoundCount = 92;
// Indexed by SoundId, as kImageTable is by ImageId: kSoundTable[SOUND_LASER] is row 15.
extern const std::array<SoundRow, kSoundCount> kSoundTable;

// Values count up from 0 in the order written. An effect added anywhere but the end renumbers
// every effect after it and needs its row inserted at the same place in kSoundTable.
enum SoundId : int
{
    SOUND_GUNPOWERUP,      // 0
    SOUND_TANKFIRE,        // 1
    SOUND_TANKFIRE1,       // 2
    SOUND_TANKFIRE2,       // 3
    SOUND_TANKFIRE3,       // 4
    SOUND_TANKFIRE4,       // 5
    SOUND_BIGEXPLODE,      // 6
    SOUND_SMALLEXPLODE,    // 7
    SOUND_BOMBFALL,        // 8
    SOUND_BULLETHIT,       // 9
    SOUND_TANKEXPLODE,     // 10
    SOUND_MISSILE,         // 11
    SOUND_NUKEBLAST,       // 12
    SOUND_POWERUP,         // 13
    SOUND_SPARKING,        // 14
    SOUND_LASER,           // 15
    SOUND_BOSSBLAST,       // 16
    SOUND_BUTTONDOWN,      // 17
    SOUND_BUTTONUP,        // 18
    SOUND_SMALLMISSILE,    // 19
    SOUND_TANKLASER,       // 20
    SOUND_DENIED,          // 21
    SOUND_STATS,           // 22
    SOUND_ALERT,           // 23
    SOUND_PUPCOPTER,       // 24
    SOUND_STAR,            // 25
    SOUND_LASERPOWERUP,    // 26
    SOUND_SATLASER,        // 27
    SOUND_SAT1,            // 28
    SOUND_SAT2,            // 29
    SOUND_SAT3,            // 30
    SOUND_SAT4,            // 31
    SOUND_SAT5,            // 32
    SOUND_SAT6,            // 33
    SOUND_SAT7,            // 34
    SOUND_SHORTKEY,        // 35
    SOUND_LONGKEY,         // 36
    SOUND_FRIENDLY1,       // 37
    SOUND_FRIENDLY2,       // 38
    SOUND_FRIENDLY3,       // 39
    SOUND_FRIENDLYDIE,     // 40
    SOUND_MEGALASER,       // 41
    SOUND_ENEMYTANKGUN,    // 42
    SOUND_SHORTING,        // 43
    SOUND_STATICHIT,       // 44
    SOUND_STATICSHOT,      // 45
    SOUND_MEGALASER_OUT,   // 46
    SOUND_MEGALASER_START, // 47
    SOUND_MEGALASER_STOP,  // 48
    SOUND_MAPOVER,         // 49
    SOUND_STARSMASH,       // 50
    SOUND_ENERGYFIRE,      // 51
    SOUND_STATBEEP,        // 52
    SOUND_REINFORCEMENTS,  // 53
    SOUND_ENEMYFIRE,       // 54
    SOUND_V_STORMHULL,     // 55
    SOUND_V_GAMEOVER,      // 56
    SOUND_V_GETREADY,      // 57
    SOUND_V_LEVELCOMPLETE, // 58
    SOUND_V_MEGALASER,     // 59
    SOUND_V_PREPARE,       // 60
    SOUND_V_DANGER,        // 61
    SOUND_V_WAFFLE,        // 62
    SOUND_MEGAUP1,         // 63
    SOUND_MEGAUP2,         // 64
    SOUND_MEGAUP3,         // 65
    SOUND_MEGAUP4,         // 66
    SOUND_ORBHIT,          // 67
    SOUND_FLAK,            // 68
    SOUND_AIRRAID,         // 69
    SOUND_ROBOTSMASH,      // 70
    SOUND_ROBOTLASER,      // 71
    SOUND_EARTHQUAKE,      // 72
    SOUND_AIRMINE,         // 73
    SOUND_METEOR,          // 74
    SOUND_TRACTORBEAM,     // 75
    SOUND_DIESEL,          // 76
    SOUND_AIRBRAKE,        // 77
    SOUND_CHAIN,           // 78
    SOUND_BIGTHUD,         // 79
    SOUND_THUNDER,         // 80
    SOUND_BOLTCHARGE,      // 81
    SOUND_JETDIVE,         // 82
    SOUND_DEFLECT,         // 83
    SOUND_BOSSCOPTER,      // 84
    SOUND_SWOOSH,          // 85
    SOUND_BOSSLASER,       // 86
    SOUND_BOSSLASERBLAST,  // 87
    SOUND_SHIELDUP,        // 88
    SOUND_SHIELDDOWN,      // 89
    SOUND_UPGRADE,         // 90
    SOUND_SPEEDUP,         // 91
};
// As with the images, only the last id is compared with the count; the order of rows within the
// table is not checked.
static_assert(SOUND_SPEEDUP == kSoundCount - 1, "the sound ids must follow the sound table");

// [SECTION] Fonts, in loading order ("Fonts\" + name + ".txt")

enum FontId : int
{
    // Ids count up from 0 in loading order, so FONT_RUBBERSTAMP_LET42 is kFontNames[0] and loads
    // first.
    FONT_RUBBERSTAMP_LET42,
    FONT_RUBBERSTAMP_LET20,
    FONT_NORMAL,
    FONT_STATION,
    FONT_OUTLINE,
    FONT_COMPUTER,
    FONT_KEYPUNCH16,
    FONT_OUTLINED,
    // One past the last font, so it equals 8. A font added before this line grows kFontNames by
    // one without any other edit.
    kFontCount
};

// Entry i names the font with id i, so the names must be listed in FontId order.
extern const std::array<const char*, kFontCount> kFontNames;

// [SECTION] Music

// Song ids. Ids 1 to 5 hold the same module, each starting at its own order so that each can
// fade on its own.
enum MusicId : int
{
    // Has no start order among the constants below, unlike ids 1 to 5.
    MUSIC_LOVE_THEME = 0, // "music\LoveTheme.ogg", a stream played from its start
    MUSIC_BATTLE = 1,     // from order 0: the battle theme, looping while a battle runs
    MUSIC_BOSS = 2,       // from order 42: after the boss warning
    MUSIC_MENU = 3,       // from order 59: the main menu
    MUSIC_DEBRIEF = 4,    // from order 73: the debriefing
    MUSIC_TITLE = 5,      // from order 79: the title (once), the game-over box and the cut-scenes
    // One past the last song, so 6. It counts the love theme as well as the five module ids.
    kMusicCount
};

// The start order of each module id, in id order from MUSIC_BATTLE to MUSIC_TITLE. The numbers are
// repeated in the MusicId comments, and nothing checks that the two agree.
inline constexpr int kMusicBattleOrder = 0;
inline constexpr int kMusicBossOrder = 42;
inline constexpr int kMusicMenuOrder = 59;
inline constexpr int kMusicDebriefOrder = 73;
inline constexpr int kMusicTitleOrder = 79;

// At 0.004 per step, one whole unit of volume takes 250 update steps to fade out.
inline constexpr double kMusicFadeOutSpeed = 0.004; // volume per update step
// Half the fade-out speed, so the same unit of volume takes 500 steps to come back in.
inline constexpr double kMusicFadeInSpeed = 0.002;

} // namespace IronBarrage
