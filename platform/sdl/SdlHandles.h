// Owners of SDL objects, so that nothing leaks on an early return and every object goes away
// before the library that made it is shut down.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* object) const {
    if (object) Free(object);
  }
};

using WindowHandle = std::unique_ptr<SDL_Window, FreeWith<SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, FreeWith<SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, FreeWith<SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, FreeWith<SDL_FreeSurface>>;
using PaletteHandle = std::unique_ptr<SDL_Palette, FreeWith<SDL_FreePalette>>;
using FontHandle = std::unique_ptr<TTF_Font, FreeWith<TTF_CloseFont>>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, FreeWith<Mix_FreeChunk>>;
using JoystickHandle = std::unique_ptr<SDL_Joystick, FreeWith<SDL_JoystickClose>>;
using GameControllerHandle = std::unique_ptr<SDL_GameController, FreeWith<SDL_GameControllerClose>>;

// Ends the program with what failed and SDL's reason, for failures the game cannot go on from
// (no display, no window).
[[noreturn]] void FailWithSdlError(const char* what);
