/*
 * Provides desktop services over SDL2, converting every string between the program's Latin-1 and
 * SDL's UTF-8 in both directions. When SDL cannot show a message box, the text goes to stderr and
 * the cautious answer is returned.
 */
#include "framework/platform/sdl/SdlDesktop.h"

#include "framework/platform/Latin1.h"

#include <SDL.h>

#include <cstdio>

namespace Vexo
{

int SdlDesktop::ShowMessageBox(const std::string& text, const std::string& title, int flags)
{
    // Only the Yes/No button setting makes a question; any other setting shows a single OK.
    bool question = (flags & MESSAGEBOX_BUTTONS_MASK) == MESSAGEBOX_YESNO;
    int icon = flags & MESSAGEBOX_ICON_MASK;
    Uint32 sdlFlags = icon == MESSAGEBOX_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                      : icon == MESSAGEBOX_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                       : SDL_MESSAGEBOX_INFORMATION;
    std::string utf8Text = Latin1ToUtf8(text);
    std::string utf8Title = Latin1ToUtf8(title);

    SDL_MessageBoxButtonData buttons[2];
    int buttonCount = 0;
    if (question)
    {
        // Each button's id is the value returned when it is pressed, so Return answers Yes and
        // Escape answers No.
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, MESSAGEBOX_RESULT_YES, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, MESSAGEBOX_RESULT_NO, "No"};
        buttonCount = 2;
    }
    else
    {
        // OK takes both Return and Escape, so either key closes the box with MESSAGEBOX_RESULT_OK.
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      MESSAGEBOX_RESULT_OK, "OK"};
        buttonCount = 1;
    }
    SDL_MessageBoxData data = {};
    data.flags = sdlFlags;
    data.window = nullptr;
    data.title = utf8Title.c_str();
    data.message = utf8Text.c_str();
    data.numbuttons = buttonCount;
    data.buttons = buttons;
    int pressed = -1;
    // SDL reports success with 0. A pressed value of -1 means the box closed with no button
    // chosen, and that case also takes the fallback below.
    if (SDL_ShowMessageBox(&data, &pressed) == 0 && pressed >= 0)
        return pressed;

    // No display to show it on: say it on stderr and take the cautious answer.
    std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    return question ? MESSAGEBOX_RESULT_NO : MESSAGEBOX_RESULT_OK;
}

std::string SdlDesktop::GetClipboardText()
{
    if (!SDL_HasClipboardText())
        return std::string();
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return std::string();
    std::string text = Utf8ToLatin1(utf8);
    // SDL allocates the clipboard string, so it is released with SDL_free after conversion.
    SDL_free(utf8);
    return text;
}

bool SdlDesktop::SetClipboardText(const std::string& text)
{
    return SDL_SetClipboardText(Latin1ToUtf8(text).c_str()) == 0;
}

bool SdlDesktop::OpenUrl(const std::string& url)
{
    return SDL_OpenURL(Latin1ToUtf8(url).c_str()) == 0;
}

void SdlDesktop::SetScreenSaverAllowed(bool allowed)
{
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace Vexo
