#pragma once

// The movie player: plays a storyboard (Storyboard.h) into the widget's rectangle over its
// background colour, one update step (10 ms) of movie time per update, and tells its
// MovieListener once when the movie has ended. The game names its movies "images\intro.swf"
// and so on; the player reads the storyboard of the same base name ("images\intro.xml") with
// the pictures, fonts ("Fonts\" + name + ".txt") and sounds ("sounds\" + name) it names. The
// movie's own sounds are loaded into sound-manager slots of their own (kFirstSoundSlot and
// up), so a movie can play before the game's sounds are loaded.
//
// While the application does not have the focus the movie stands still. The last picture
// stays on show after the end. A movie that cannot be started reports its end at the next
// update step, so a screen that waits for the end is never left waiting. Storyboards have no
// interactive parts: the widget is transparent to the mouse, so presses reach the screen that
// shows the movie. Text layers scale but do not rotate.

#include "framework/graphics/Color.h"
#include "framework/widgets/Widget.h"
#include "game/screens/Storyboard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexo
{
class Font;
class ImageFont;
class MemoryImage;
} // namespace Vexo

namespace IronBarrage
{

class MovieListener;

class FlashWidget : public Vexo::Widget
{
public:
    static constexpr int kFirstSoundSlot = 200; // slots kFirstSoundSlot to 255 hold movie sounds
    static constexpr double kSecondsPerUpdate = 0.01;

    // The listener may be null; it is not owned.
    FlashWidget(int movieId, MovieListener* movieListener);
    ~FlashWidget() override;

    // Loads the movie (a program path, resolved against the working directory) and starts it
    // from its beginning. False when it cannot be played: the storyboard is missing or
    // malformed, or a picture or font it names is missing. The widget is then not playing and
    // the listener hears OnMovieFinished at the next update step.
    bool PlayMovie(const std::string& path);
    bool IsPlaying() const { return playing; }
    // Seconds of movie played (stands still while paused and after the end).
    double GetTime() const { return playedUpdates * kSecondsPerUpdate; }
    const Storyboard& GetStoryboard() const { return board; }
    const std::string& GetError() const { return error; }

    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    int id;                                  // passed to the listener
    MovieListener* listener;                 // not owned; may be null
    Vexo::Color backgroundColor{0, 0, 0, 0}; // alpha 0: none (the storyboard's own stage colour shows)

private:
    // What a layer draws with; the pictures and fonts themselves are shared by layers.
    struct LayerArt
    {
        Vexo::MemoryImage* picture = nullptr;        // image layers; owned by `pictures`
        Vexo::ImageFont* font = nullptr;             // text layers; owned by `fonts`
        std::unique_ptr<Vexo::MemoryImage> scaled;   // the picture at the last scaled size drawn
        std::unique_ptr<Vexo::ImageFont> scaledFont; // the font at the last text scale drawn
        double fontScale = 1.0;
    };

    bool Fail(std::string message);
    void Unload();
    bool LoadArt();
    void LoadSounds();
    void ReleaseSounds();
    // Starts the cues due by `time` that have not played yet.
    void FireCues(double time);
    void DrawImageLayer(Vexo::Graphics* g, LayerArt& layerArt, const StoryLayer& layer,
                        const StoryState& state);
    void DrawTextLayer(Vexo::Graphics* g, LayerArt& layerArt, const StoryLayer& layer,
                       const StoryState& state);
    // A copy of the picture at width x height, kept in layerArt.scaled.
    Vexo::MemoryImage* ScaledPicture(LayerArt& layerArt, int scaledWidth, int scaledHeight);

    Storyboard board;
    bool loaded = false;        // the storyboard and its art are ready to draw
    bool playing = false;       // between PlayMovie and the end
    bool finishPending = false; // the start failed: report the end at the next update
    int playedUpdates = 0;
    std::string error;                                                  // why the last PlayMovie failed
    std::map<std::string, std::unique_ptr<Vexo::MemoryImage>> pictures; // by source path
    std::map<std::string, std::unique_ptr<Vexo::ImageFont>> fonts;      // by font name
    std::vector<LayerArt> art;                                          // one per layer
    std::map<std::string, int> soundSlots;                              // cue name -> slot
    std::vector<bool> cueFired;                                         // one per cue
};

} // namespace IronBarrage
