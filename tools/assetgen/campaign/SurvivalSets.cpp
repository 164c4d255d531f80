// The ten survival wave sets, data\survival0.xml to data\survival9.xml. A survival game picks
// one at random; its level rises every 12000 distance units (one minute of survival), so each
// Level element below is one minute of play. Every set has its own character: the order in
// which craft types join the fight and the types it favours. Beyond the last level the battle
// keeps using the last one with growing counts.
#include "tools/assetgen/campaign/SurvivalSets.h"

#include "tools/assetgen/campaign/CraftRoster.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen
{
namespace campaign
{
namespace
{

// One survival set's character, read only by MakeLevel and, for the title, by SurvivalXml's header
// comment.
struct SetDesign
{
    // Copied into the file's opening XML comment after the set number.
    const char* title;
    // Craft in the order they join; the pool of level k is the first 3 + 2k of them.
    std::vector<std::string_view> order;
    // Favoured types: chosen three times as often.
    std::vector<std::string_view> favoured;
    // Multiplies every wave's budget in MakeLevel; at level 0 a scale of 1.25 turns the base
    // budget of 5 into 6.25, while 0.85 turns it into 4.25.
    double budgetScale; // below 1: fewer, tougher waves; above 1: swarms
};

// Built once on first call and returned by reference; set n of SurvivalXml reads entry n, so the
// order of these entries fixes which file gets which character.
const std::vector<SetDesign>& Designs()
{
    static const std::vector<SetDesign> designs = {
        {"Classic: the campaign's order of battle",
         {"propfighter", "smalljet",    "bomber",     "smallcopter", "truck",    "jetfighter", "medcopter",
          "bigbomber",   "deltabomber", "enemytank",  "blimp",       "deltajet", "bigcopter",  "satellite",
          "strafer",     "superbomber", "bigmissile", "fatbomber",   "dozer",    "deflector",  "cruise"},
         {},
         1.0},
        {"Bomber stream: wave after wave of bombers",
         {"smalljet",    "bomber",     "propfighter", "bigbomber",  "deltabomber", "truck",     "deltajet",
          "superbomber", "jetfighter", "blimp",       "fatbomber",  "smallcopter", "enemytank", "medcopter",
          "strafer",     "bigcopter",  "satellite",   "bigmissile", "dozer",       "deflector", "cruise"},
         {"bomber", "bigbomber", "deltabomber", "superbomber", "fatbomber", "blimp"},
         0.95},
        {"Rotor storm: helicopters everywhere",
         {"smallcopter", "propfighter", "medcopter",   "smalljet",  "truck",      "bigcopter", "bomber",
          "jetfighter",  "enemytank",   "deltajet",    "deflector", "bigbomber",  "satellite", "deltabomber",
          "strafer",     "blimp",       "superbomber", "dozer",     "bigmissile", "fatbomber", "cruise"},
         {"smallcopter", "medcopter", "bigcopter"},
         1.0},
        {"Ground war: trucks, tanks and dozers under air cover",
         {"propfighter", "truck",     "smalljet",    "bomber",      "enemytank", "smallcopter", "dozer",
          "jetfighter",  "medcopter", "bigbomber",   "deltabomber", "strafer",   "deltajet",    "bigcopter",
          "bigmissile",  "blimp",     "superbomber", "satellite",   "deflector", "fatbomber",   "cruise"},
         {"truck", "enemytank", "dozer", "bigmissile"},
         1.0},
        {"Jet age: fast movers and dive attacks",
         {"smalljet",  "jetfighter",  "propfighter", "deltajet",  "strafer",   "bomber",      "deltabomber",
          "cruise",    "smallcopter", "truck",       "bigbomber", "medcopter", "superbomber", "enemytank",
          "deflector", "bigcopter",   "satellite",   "blimp",     "fatbomber", "dozer",       "bigmissile"},
         {"jetfighter", "deltajet", "strafer", "cruise"},
         1.05},
        {"Orbital: satellites and deflectors come early",
         {"propfighter", "smalljet",  "satellite", "bomber",      "smallcopter", "deflector",   "jetfighter",
          "truck",       "medcopter", "deltajet",  "bigbomber",   "strafer",     "deltabomber", "enemytank",
          "bigcopter",   "cruise",    "blimp",     "superbomber", "bigmissile",  "dozer",       "fatbomber"},
         {"satellite", "deflector"},
         0.95},
        {"Missile rain: cruise and ballistic missiles",
         {"smalljet",    "propfighter", "cruise",    "jetfighter", "bomber",      "bigmissile", "strafer",
          "smallcopter", "truck",       "deltajet",  "medcopter",  "deltabomber", "bigbomber",  "enemytank",
          "superbomber", "deflector",   "bigcopter", "satellite",  "blimp",       "dozer",      "fatbomber"},
         {"cruise", "bigmissile", "strafer"},
         1.0},
        {"Heavy metal: few craft, all of them big",
         {"bomber",     "bigbomber",   "medcopter", "truck",       "superbomber", "blimp",     "enemytank",
          "bigcopter",  "deltabomber", "fatbomber", "dozer",       "satellite",   "deflector", "jetfighter",
          "bigmissile", "deltajet",    "smalljet",  "propfighter", "smallcopter", "strafer",   "cruise"},
         {"bigbomber", "superbomber", "blimp", "bigcopter", "fatbomber", "dozer"},
         0.85},
        {"Swarm: crowds of light craft",
         {"propfighter", "smalljet",  "smallcopter", "jetfighter",  "strafer",   "cruise",     "bomber",
          "deltajet",    "truck",     "medcopter",   "deltabomber", "enemytank", "deflector",  "bigbomber",
          "satellite",   "bigcopter", "superbomber", "blimp",       "dozer",     "bigmissile", "fatbomber"},
         {"propfighter", "smalljet", "smallcopter", "strafer", "cruise"},
         1.25},
        {"Chaos: anything, in any order",
         {"deltajet",  "propfighter", "truck",      "smallcopter", "bigbomber", "strafer",     "smalljet",
          "satellite", "bomber",      "medcopter",  "cruise",      "enemytank", "deflector",   "jetfighter",
          "blimp",     "deltabomber", "bigmissile", "bigcopter",   "dozer",     "superbomber", "fatbomber"},
         {},
         1.0},
    };
    return designs;
}

// Linear search of the roster by name; a name the roster lacks silently falls back to the first
// entry (propfighter, threat 1.0, at most 8), so a misspelt name here yields propfighter figures
// rather than an error.
const CraftKind& Kind(std::string_view name)
{
    for (const CraftKind& kind : kCraftKinds)
    {
        if (kind.name == name)
        {
            return kind;
        }
    }
    return kCraftKinds[0];
}

// One Craft element of a wave; craft views a string literal from Designs, which lives for the
// whole run.
struct WaveEntry
{
    std::string_view craft;
    int qty;
};
struct Wave
{
    int length;
    std::vector<WaveEntry> entries;
};

// Builds the waves of one Level from the set design, drawing every random choice from the shared
// rng, so the levels must be generated in order with one stream: adding or removing a draw here
// changes every later level and set file.
std::vector<Wave> MakeLevel(const SetDesign& design, int level, Rng& rng)
{
    // Level 2 gives a pool of 3 + 4 = 7 types; from level 9 on, 3 + 18 = 21 reaches the size of
    // the order and the pool stops growing.
    const int poolSize = std::min<int>(static_cast<int>(design.order.size()), 3 + 2 * level);
    std::vector<std::string_view> pool(design.order.begin(), design.order.begin() + poolSize);
    auto favoured = [&](std::string_view name)
    { return std::find(design.favoured.begin(), design.favoured.end(), name) != design.favoured.end(); };
    // Roulette choice weighted by favour: for [a, b, c] with b favoured the total is 5; with
    // Real() = 0.5, r = 2.5, then a leaves 1.5 and b leaves -1.5, so b is chosen.
    auto pickWeighted = [&](const std::vector<std::string_view>& from)
    {
        double total = 0;
        for (std::string_view name : from)
        {
            total += favoured(name) ? 3.0 : 1.0;
        }
        double r = rng.Real() * total;
        for (std::string_view name : from)
        {
            r -= favoured(name) ? 3.0 : 1.0;
            if (r <= 0)
            {
                return name;
            }
        }
        // Reached only if rounding leaves r just above zero after the last weight.
        return from.back();
    };

    const int wavesPerLevel = level < 2 ? 4 : 5;
    // Level 0 allows 1 type, levels 1–2 allow 2, levels 3–7 allow 3 and level 8 on allows 4.
    const int maxTypes = level == 0 ? 1 : level < 3 ? 2 : level < 8 ? 3 : 4;
    // Base budget grows by 2.4 a minute, e.g. 12.2 at level 3 before scaling.
    const double budget = (5.0 + 2.4 * level) * design.budgetScale;
    // The types that join the fight at this level (all three of the first level).
    const int joined =
        level == 0 ? 0 : std::min<int>(static_cast<int>(design.order.size()), 3 + 2 * (level - 1));
    const std::vector<std::string_view> arrivals(pool.begin() + joined, pool.end());
    std::vector<Wave> waves;
    for (int w = 0; w < wavesPerLevel; ++w)
    {
        // The first waves of a level feature its arrivals, one each, so every type is seen.
        std::vector<std::string_view> types;
        // Arrivals lead waves newest first: wave 0 takes the last arrival and wave 1 the one
        // before it; later waves get no lead.
        if (w < static_cast<int>(arrivals.size()))
        {
            types.push_back(arrivals[arrivals.size() - 1 - static_cast<size_t>(w)]);
        }
        // If the lead type already fills count, the loop below adds nothing.
        const int count = rng.Int(1, maxTypes);
        // Duplicate picks are retried, but at most 20 draws are made, so a wave can end with fewer
        // types than count when the weighted pool keeps returning types already chosen.
        for (int guard = 0; static_cast<int>(types.size()) < count && guard < 20; ++guard)
        {
            const std::string_view name = pickWeighted(pool);
            if (std::find(types.begin(), types.end(), name) == types.end())
            {
                types.push_back(name);
            }
        }
        Wave wave;
        // The first type takes the larger share of the budget.
        double left = budget * rng.Range(0.85, 1.15);
        for (size_t i = 0; i < types.size(); ++i)
        {
            const CraftKind& kind = Kind(types[i]);
            // Every type except the last takes 55% of what is left, and the last takes the rest:
            // with 10 left and two types, a bomber (threat 2.0) gets 5.5 / 2 = 2.75, rounded to 3,
            // leaving 4 for a smalljet, 4 / 1.2 = 3.33, so 3.
            const double share = i + 1 == types.size() ? left : left * (types.size() == 1 ? 1.0 : 0.55);
            const int qty =
                std::clamp(static_cast<int>(std::lround(share / kind.threat)), 1, kind.maxPerWave);
            // Keeps later shares from going negative after an overrun.
            left = std::max(0.0, left - qty * kind.threat);
            wave.entries.push_back({types[i], qty});
        }
        // Lengthens with level and type count, e.g. 800 + 0 + 60 = 860 for level 0 with one type;
        // level 13 with four types gives 1820, which is clamped to 1800.
        wave.length = std::clamp(800 + 60 * level + 60 * static_cast<int>(types.size()), 800, 1800);
        waves.push_back(std::move(wave));
    }
    return waves;
}

} // namespace

// Number of Level elements written per set; the battle repeats the last one after this.
int SurvivalLevelCount()
{
    return 14;
}

std::string SurvivalXml(int set)
{
    const SetDesign& design = Designs()[static_cast<size_t>(set)];
    // The seed depends only on the set number, so every build writes the same file for a given set
    // and code.
    Rng rng(static_cast<uint64_t>(0x5A17u + 977u * static_cast<unsigned>(set)));
    std::string out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    out += "<!-- Survival wave set " + std::to_string(set) + ". " + design.title +
           ".\n     One Level per minute of survival (12000 distance units); made by the content generator. "
           "-->\n";
    out += "<Waves>\n";
    for (int level = 0; level < SurvivalLevelCount(); ++level)
    {
        // Minutes are numbered from 1 while levels count from 0.
        out += "  <!-- Minute " + std::to_string(level + 1) + " -->\n  <Level>\n";
        for (const Wave& wave : MakeLevel(design, level, rng))
        {
            out += "    <Wave length=\"" + std::to_string(wave.length) + "\">\n";
            for (const WaveEntry& entry : wave.entries)
            {
                out += "      <Craft id=\"" + std::string(entry.craft) + "\" qty=\"" +
                       std::to_string(entry.qty) + "\"/>\n";
            }
            out += "    </Wave>\n";
        }
        out += "  </Level>\n";
    }
    out += "</Waves>\n";
    return out;
}

namespace
{
// Runs during static initialisation and registers one task per set, each writing only its own file
// and listing no campaign sources, since the content comes entirely from this code; set and file
// are captured by value so each task keeps its own.
const bool registered = []
{
    for (int set = 0; set < kSurvivalSets; ++set)
    {
        const std::string file = "data/survival" + std::to_string(set) + ".xml";
        Registry::Instance().Add({"campaign_survival" + std::to_string(set),
                                  {file},
                                  {},
                                  [set, file](Context& ctx) { return ctx.WriteText(file, SurvivalXml(set)); },
                                  1});
    }
    return true;
}();
} // namespace

} // namespace campaign
} // namespace assetgen
