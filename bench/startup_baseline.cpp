// The least any SDL program must do for the launcher's first frame: a borderless window of
// the same size, filled and presented once, and the opening sound queued on the device.
// With --stay after the sound's name it keeps its window until it is killed.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Installer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_BORDERLESS);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
  SDL_UpdateWindowSurface(window);

  SDL_AudioSpec layout;
  Uint8* sound = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(argv[3], &layout, &sound, &length)) {
    layout.samples = 512;  // a short device buffer, as an interactive program takes
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &layout, nullptr, 0);
    SDL_QueueAudio(device, sound, length);
    SDL_PauseAudioDevice(device, 0);
    SDL_FreeWAV(sound);
  }
  if (argc > 4 && std::strcmp(argv[4], "--stay") == 0) pause();
  SDL_Quit();
  return 0;
}
