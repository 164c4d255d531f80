#pragma once

// Shared pieces of the game's dialogs: the look every game box shares (the "dialog" frame, the
// "RubberStampLET20" header and "Normal" body fonts, black button labels, 25-pixel content
// margins) and the handling of the widgets a dialog keeps in front of itself (its GameButtons,
// fields and lists), which live in the same widget manager as the dialog.

#include "framework/graphics/Color.h"

#include <initializer_list>
#include <vector>

namespace Vexo
{
class Dialog;
class Widget;
class WidgetManager;
} // namespace Vexo

namespace IronBarrage
{

class GameApp;
class GameButton;

// Fonts, margins and palette entries 0 (header), 1 (body) and 3 (button label, black).
void ApplyGameDialogLook(Vexo::Dialog& dialog, GameApp* app, const Vexo::Color& headerColor,
                         const Vexo::Color& bodyColor);

// The two buttons of a question box: 120 x 30 each, left of and right of the centre of a
// dialog at x with inset width cw, at height y.
void PlaceButtonPair(GameButton* left, GameButton* right, int x, int cw, int y);

// The widgets a dialog keeps directly in front of itself, in order. Not owned.
class DialogParts
{
public:
    DialogParts() = default;
    DialogParts(std::initializer_list<Vexo::Widget*> widgets) : parts(widgets) {}

    void Add(Vexo::Widget* widget) { parts.push_back(widget); }
    // The dialog's OnAdded / OnRemoved / OnReordered, after the Dialog behaviour.
    void AddTo(Vexo::WidgetManager* manager) const;
    void RemoveFrom(Vexo::WidgetManager* manager) const;
    void PlaceAbove(Vexo::WidgetManager* manager, Vexo::Widget* dialog) const;

private:
    std::vector<Vexo::Widget*> parts;
};

} // namespace IronBarrage
