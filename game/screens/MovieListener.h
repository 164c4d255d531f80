#pragma once

#include <string>

namespace IronBarrage
{

// Told by a FlashWidget about its movie. Screens that show a movie implement it; the widget
// does not own its listener.
class MovieListener
{
public:
    virtual ~MovieListener() = default;

    // The movie has stopped playing: it reached its end, or it could not be started at all.
    virtual void OnMovieFinished(int /*id*/) {}
    // The movie sent a command with its arguments.
    virtual void OnMovieCommand(int /*id*/, const std::string& /*command*/, const std::string& /*arguments*/)
    {
    }
};

} // namespace IronBarrage
