#pragma once

namespace vorela {

class Screen;

// Everything the home screen opens.
enum class HomeDestination { PhotoEditor, VideoEditor, LiveTools, Instructions, Contact, About, Credits };

// A new screen for the destination.
Screen* makeHomeDestination(HomeDestination destination);

}  // namespace vorela
