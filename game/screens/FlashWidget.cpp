/*
 * Plays a storyboard movie inside the widget's rectangle. PlayMovie loads the storyboard and then
 * every picture and font its layers name, each cached once by name. It then loads the movie's
 * sounds into slots claimed from a table shared by every FlashWidget. Each focused Update advances
 * the clock one step, fires the cues that are due and reports the end once. Draw evaluates every
 * layer at the clamped time and draws it as a scaled, rotated picture or a scaled line of text. A
 * failed start goes through Fail, which sets finishPending so that the next Update still reports
 * the end.
 */
#include "game/screens/FlashWidget.h"

#include "framework/app/VexoAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Resample.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/MovieListener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace IronBarrage
{

namespace
{

// Index i of gSoundSlotUsed stands for sound-manager slot kFirstSoundSlot + i, so the table covers
// every slot from kFirstSoundSlot up to the manager's limit.
constexpr int kSoundSlotCount = Vexo::SoundManager::kMaxSounds - FlashWidget::kFirstSoundSlot;
// Each side is clamped on its own, so a large scale can change the aspect ratio: a 1000 x 500
// picture at scale 3 is drawn at 2048 x 1500.
constexpr int kMaxScaledSide = 2048; // a scaled picture larger than this is drawn at this size

// Sound-manager slots in use by movies (one process-wide table: movies may overlap briefly
// while one screen hands over to the next).
std::array<bool, kSoundSlotCount> gSoundSlotUsed{};

// Null when there is no application, no sound manager or a manager that is not initialized; every
// caller then skips its sound work.
Vexo::SoundManager* WorkingSoundManager()
{
    if (!Vexo::gVexoApp || !Vexo::gVexoApp->soundManager || !Vexo::gVexoApp->soundManager->IsInitialized())
        return nullptr;
    return Vexo::gVexoApp->soundManager.get();
}

// Rounds half away from zero and then clamps, so 127.5 gives 128, 300.4 gives 255 and -3 gives 0.
int AlphaOf(double alpha)
{
    return std::clamp(int(std::lround(alpha)), 0, 255);
}

} // namespace

FlashWidget::FlashWidget(int movieId, MovieListener* movieListener) : id(movieId), listener(movieListener)
{
    mouseVisible = false;
    hasAlpha = true;
}

FlashWidget::~FlashWidget()
{
    // Unloading returns this movie's slots to the shared table, so a movie that starts later can
    // reuse them.
    Unload();
}

// Drops whatever was already loaded and sets finishPending so that the next Update tells the
// listener. It returns false so that callers can write `return Fail(...)`.
bool FlashWidget::Fail(std::string message)
{
    error = std::move(message);
    std::fprintf(stderr, "Movie: %s\n", error.c_str());
    Unload();
    playing = false;
    finishPending = true;
    return false;
}

void FlashWidget::Unload()
{
    // Sounds are released first, while soundSlots still lists them. art is cleared before pictures
    // and fonts because it holds raw pointers into those maps.
    ReleaseSounds();
    art.clear();
    fonts.clear();
    pictures.clear();
    board = Storyboard();
    cueFired.clear();
    loaded = false;
}

bool FlashWidget::PlayMovie(const std::string& path)
{
    // Everything from a previous movie is cleared first, so a second PlayMovie restarts from time
    // 0 with fresh art, slots and cue flags.
    Unload();
    error.clear();
    playing = false;
    finishPending = false;
    playedUpdates = 0;

    const std::string storyboardPath = Storyboard::StoryboardPath(path);
    if (!board.Load(storyboardPath))
        return Fail(storyboardPath + ": " + board.GetError());
    // A missing picture or font stops the start; LoadArt has already called Fail. Missing sounds
    // are only logged in LoadSounds, so the movie plays without them.
    if (!LoadArt())
        return false;
    LoadSounds();
    // One flag per cue, index-aligned with board.GetCues(), all false until FireCues reaches each
    // cue's time.
    cueFired.assign(board.GetCues().size(), false);
    loaded = true;
    playing = true;
    MarkDirty();
    return true;
}

bool FlashWidget::LoadArt()
{
    const std::vector<StoryLayer>& layers = board.GetLayers();
    // art gets one entry per layer, in layer order, so Draw can index art and layers with the same
    // i.
    art.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const StoryLayer& layer = layers[i];
        if (layer.isText)
        {
            // Fonts are keyed by font name, so several text layers that use one font share a
            // single loaded copy.
            auto found = fonts.find(layer.font);
            if (found == fonts.end())
            {
                auto font = std::make_unique<Vexo::ImageFont>(nullptr, "Fonts\\" + layer.font + ".txt");
                if (!font->IsLoaded())
                    return Fail("the font \"" + layer.font + "\" of layer " + layer.id + " cannot be loaded");
                found = fonts.emplace(layer.font, std::move(font)).first;
            }
            art[i].font = found->second.get();
            continue;
        }
        // Pictures are keyed by source path, so a picture named by several layers is loaded once
        // and shared.
        auto found = pictures.find(layer.source);
        if (found == pictures.end())
        {
            auto picture = std::make_unique<Vexo::MemoryImage>();
            if (!Vexo::ImageLib::LoadIntoImage(layer.source, *picture))
                return Fail("the picture \"" + layer.source + "\" of layer " + layer.id +
                            " cannot be loaded");
            found = pictures.emplace(layer.source, std::move(picture)).first;
        }
        art[i].picture = found->second.get();
    }
    return true;
}

void FlashWidget::LoadSounds()
{
    Vexo::SoundManager* sound = WorkingSoundManager();
    if (!sound)
        return;
    for (const StoryCue& cue : board.GetCues())
    {
        // Music cues and repeated names are skipped, so a sound cued several times takes only one
        // slot.
        if (cue.kind != StoryCue::Kind::Sound || soundSlots.count(cue.name) != 0)
            continue;
        // The lowest free slot is taken. For example, if indices 0 to 2 are in use, the sound goes
        // to slot kFirstSoundSlot + 3.
        auto freeSlot = std::find(gSoundSlotUsed.begin(), gSoundSlotUsed.end(), false);
        if (freeSlot == gSoundSlotUsed.end())
        {
            std::fprintf(stderr, "Movie: no sound slot left for \"%s\"\n", cue.name.c_str());
            continue;
        }
        const int slot = kFirstSoundSlot + int(freeSlot - gSoundSlotUsed.begin());
        if (!sound->LoadSound(slot, "sounds\\" + cue.name))
        {
            std::fprintf(stderr, "Movie: the sound \"%s\" cannot be loaded; its cues stay silent\n",
                         cue.name.c_str());
            continue;
        }
        *freeSlot = true;
        soundSlots[cue.name] = slot;
    }
}

void FlashWidget::ReleaseSounds()
{
    // This does not ask whether the manager is initialized, and the shared flags are cleared even
    // without a manager, so the table never keeps slots for a movie that is gone.
    Vexo::SoundManager* sound = Vexo::gVexoApp ? Vexo::gVexoApp->soundManager.get() : nullptr;
    for (const auto& [name, slot] : soundSlots)
    {
        if (sound)
            sound->ReleaseSound(slot);
        gSoundSlotUsed[size_t(slot - kFirstSoundSlot)] = false;
    }
    soundSlots.clear();
}

// Time only grows, so each cue fires once, on the first update whose time reaches it. A cue at
// 0.025 s fires on the third update (0.03 s).
void FlashWidget::FireCues(double time)
{
    const std::vector<StoryCue>& cues = board.GetCues();
    for (size_t i = 0; i < cues.size(); ++i)
    {
        const StoryCue& cue = cues[i];
        if (cueFired[i] || cue.time > time)
            continue;
        // The flag is set before the slot and manager checks, so a cue whose sound failed to load
        // stays silent instead of being retried on every update.
        cueFired[i] = true;
        if (cue.kind == StoryCue::Kind::Sound)
        {
            auto slot = soundSlots.find(cue.name);
            Vexo::SoundManager* sound = WorkingSoundManager();
            if (slot == soundSlots.end() || !sound)
                continue;
            if (Vexo::SoundInstance* instance = sound->GetSoundInstance(slot->second))
            {
                instance->SetPan(cue.pan);
                instance->Play(false, true);
            }
        }
        else if (Vexo::gVexoApp && Vexo::gVexoApp->musicInterface)
        {
            Vexo::gVexoApp->musicInterface->PlayMusic(cue.song, cue.order, !cue.loop);
        }
    }
}

void FlashWidget::Update()
{
    Widget::Update();
    // The failed-start report comes before the play and focus checks, so it arrives even though
    // nothing is playing and even without focus.
    if (finishPending)
    {
        finishPending = false;
        if (listener)
            listener->OnMovieFinished(id); // may hand this widget to the deferred deletion
        return;
    }
    if (!playing)
        return;
    // The clock does not advance while paused, so cues and layers resume exactly where they
    // stopped.
    if (manager && !manager->AppHasFocus())
        return; // paused until the application has the focus again
    // One step is kSecondsPerUpdate of movie time: after 150 focused updates GetTime() is 1.5 s,
    // whatever the real frame rate.
    ++playedUpdates;
    const double time = GetTime();
    FireCues(time);
    MarkDirty();
    if (time >= board.GetLength())
    {
        // Clearing playing first means every later Update returns early, so the listener hears of
        // the end exactly once.
        playing = false;
        if (listener)
            listener->OnMovieFinished(id);
    }
}

void FlashWidget::Draw(Vexo::Graphics* g)
{
    // The widget's own colour, when its alpha is not 0, wins over the storyboard's background.
    if (backgroundColor.alpha != 0)
    {
        g->SetColor(backgroundColor);
        g->FillRect(0, 0, width, height);
    }
    else if (loaded && board.HasBackground())
    {
        g->SetColor(board.GetBackground());
        g->FillRect(0, 0, width, height);
    }
    if (!loaded)
        return;
    // Time is clamped to the movie's length, so the last frame stays on show after the end.
    const double time = std::min(GetTime(), board.GetLength());
    const std::vector<StoryLayer>& layers = board.GetLayers();
    // Layers are drawn in storyboard order, so a later layer covers an earlier one.
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const StoryState state = board.Evaluate(i, time);
        // Layers whose alpha rounds to 0 (below 0.5) or whose scale is not positive are skipped
        // before any resampling is done.
        if (!state.visible || AlphaOf(state.alpha) == 0 || state.scale <= 0.0)
            continue;
        // Each layer draws through its own copy of the Graphics, so its draw mode, tint and colour
        // do not carry over into the next layer or back to the caller.
        Vexo::Graphics layerGraphics(*g);
        layerGraphics.SetDrawMode(state.additive ? Vexo::DrawMode::Additive : Vexo::DrawMode::Normal);
        if (layers[i].isText)
            DrawTextLayer(&layerGraphics, art[i], layers[i], state);
        else
            DrawImageLayer(&layerGraphics, art[i], layers[i], state);
    }
}

// At the picture's own size the original is returned. Otherwise one resized copy per layer is
// cached and rebuilt only when the requested size changes, so a scale that animates every frame
// resamples every frame.
Vexo::MemoryImage* FlashWidget::ScaledPicture(LayerArt& layerArt, int scaledWidth, int scaledHeight)
{
    Vexo::MemoryImage* picture = layerArt.picture;
    if (scaledWidth == picture->GetWidth() && scaledHeight == picture->GetHeight())
        return picture;
    if (!layerArt.scaled || layerArt.scaled->GetWidth() != scaledWidth ||
        layerArt.scaled->GetHeight() != scaledHeight)
    {
        std::vector<uint32_t> pixels;
        const Vexo::Rect whole(0, 0, picture->GetWidth(), picture->GetHeight());
        Vexo::ResampleFiltered(*picture, Vexo::StretchAxis::Whole(0, whole.width, scaledWidth),
                               Vexo::StretchAxis::Whole(0, whole.height, scaledHeight), pixels);
        // The buffer must hold exactly width x height pixels before SetBits; on any other size the
        // layer is skipped for this frame.
        if (pixels.size() != size_t(scaledWidth) * size_t(scaledHeight))
            return nullptr;
        if (!layerArt.scaled)
            layerArt.scaled = std::make_unique<Vexo::MemoryImage>();
        layerArt.scaled->SetBits(pixels.data(), scaledWidth, scaledHeight);
    }
    return layerArt.scaled.get();
}

void FlashWidget::DrawImageLayer(Vexo::Graphics* g, LayerArt& layerArt, const StoryLayer& layer,
                                 const StoryState& state)
{
    Vexo::MemoryImage* picture = layerArt.picture;
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    // For example, a 64 x 32 picture at scale 1.5 becomes 96 x 48, and a centred layer at x 200
    // then starts at 200 - 48 = 152.
    const int scaledWidth =
        std::clamp(int(std::lround(picture->GetWidth() * state.scale)), 0, kMaxScaledSide);
    const int scaledHeight =
        std::clamp(int(std::lround(picture->GetHeight() * state.scale)), 0, kMaxScaledSide);
    // Very small scales round to 0: a 100-pixel side at scale 0.004 gives 0, and the layer is not
    // drawn.
    if (scaledWidth < 1 || scaledHeight < 1)
        return;
    Vexo::MemoryImage* image = ScaledPicture(layerArt, scaledWidth, scaledHeight);
    if (!image)
        return;
    const int left = layer.topLeft ? int(state.x) : int(state.x - scaledWidth / 2.0);
    const int top = layer.topLeft ? int(state.y) : int(state.y - scaledHeight / 2.0);
    // Tinting with white leaves the picture's colours unchanged, so the colour's alpha only fades
    // the picture.
    g->SetTintImages(true);
    g->SetColor(Vexo::Color(255, 255, 255, AlphaOf(state.alpha)));
    if (state.rotation == 0.0)
    {
        g->DrawImage(image, left, top);
        return;
    }
    // Clockwise on screen, about the picture's centre.
    const double radians = -state.rotation * std::numbers::pi / 180.0;
    // The pivot is given relative to the picture's top-left corner, as half the scaled size.
    g->DrawImageRotated(image, float(left), float(top), radians, float(scaledWidth / 2.0),
                        float(scaledHeight / 2.0));
}

void FlashWidget::DrawTextLayer(Vexo::Graphics* g, LayerArt& layerArt, const StoryLayer& layer,
                                const StoryState& state)
{
    if (!layerArt.font)
        return;
    Vexo::Font* font = layerArt.font;
    // Scaled fonts are duplicated per layer and rebuilt only when the scale changes. At scale 1
    // the shared font is used directly.
    if (state.scale != 1.0)
    {
        if (!layerArt.scaledFont || layerArt.fontScale != state.scale)
        {
            layerArt.scaledFont = layerArt.font->DuplicateImageFont();
            layerArt.scaledFont->SetScale(state.scale);
            layerArt.fontScale = state.scale;
        }
        font = layerArt.scaledFont.get();
    }
    // The line sits in a box 4 pixels larger on every side, placed like a picture.
    const int boxWidth = font->StringWidth(layer.text) + 8;
    const int boxHeight = font->GetHeight() + 8;
    const int left = layer.topLeft ? int(state.x) : int(state.x - boxWidth / 2.0);
    const int top = layer.topLeft ? int(state.y) : int(state.y - boxHeight / 2.0);
    Vexo::Color colour = layer.colour;
    // The layer colour's alpha is multiplied by the state's alpha: colour alpha 200 and state
    // alpha 128 give 200 * 128 / 255 = 100 in integer arithmetic.
    colour.alpha = colour.alpha * AlphaOf(state.alpha) / 255;
    // The text starts 4 pixels inside the box. The baseline is the box top plus 4 plus the font's
    // ascent, so the glyph tops sit at the box's inner edge.
    font->DrawString(g, left + 4, top + 4 + font->GetAscent(), layer.text, colour, g->GetClipRect());
}

} // namespace IronBarrage
