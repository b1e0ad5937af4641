// The emptiest SDL2 game at the game's pace, the yardstick of the game's own CPU share: a window
// of the game's size (384 × 412) whose framebuffer is filled and sent to the screen every 16 ms,
// its events read each frame, and the sound device open and idle at the game's buffer of 512
// samples. It draws into the window's framebuffer without acceleration, as the game does. It
// runs until its window is closed or it is told to end; its window is named "Empty game".
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "empty game: %s\n", SDL_GetError());
    return 1;
  }
  const bool sound = Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 512) == 0;
  SDL_Window* window =
      SDL_CreateWindow("Empty game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 384, 412, 0);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!screen) {
    std::fprintf(stderr, "empty game: %s\n", SDL_GetError());
    return 1;
  }
  Uint8 shade = 0;
  // Frames fall every 16 ms, as the game's do: a delay of 16 ms after each frame's work would
  // make them 16.5 ms apart or more, and the yardstick would do fewer frames a second.
  Uint64 due = SDL_GetTicks64();
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, shade++));
    SDL_UpdateWindowSurface(window);
    due += 16;
    const Uint64 now = SDL_GetTicks64();
    if (due > now) {
      SDL_Delay(static_cast<Uint32>(due - now));
    } else {
      due = now;  // behind: a backlog is dropped, as the game drops it
    }
  }
  if (sound) Mix_CloseAudio();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
