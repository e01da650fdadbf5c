// The least that a game like ours can cost: a bare SDL program that opens the same window and
// copies a background and as many sprites as the busiest screen holds, 60 times a second.

#include <SDL.h>

#include <chrono>
#include <thread>

#include "figures.h"

namespace {

constexpr int kWidth = 540, kHeight = 960, kFrames = 300;

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, bool isCutOut) {
  std::vector<Uint32> pixels(static_cast<size_t>(width * height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Forces full alpha except in the six leftmost columns of a cut-out, which are clear, so a
    // 32-pixel sprite has 26 opaque pixels a row.
    pixels[i] = isCutOut && i % width < 6 ? 0 : 0xff000000u | static_cast<Uint32>(i * 2654435761u);
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, isCutOut ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::atoi(argv[1]) : 100;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("Baseline", 0, 0, kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  // Half the window's size each way, because the copy in the loop stretches it over the whole
  // window.
  SDL_Texture* background = MakeTexture(renderer, kWidth / 2, kHeight / 2, false);
  SDL_Texture* sprite = MakeTexture(renderer, 32, 32, true);

  bench::Stretch stretch;
  auto nextFrame = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    const double start = bench::Now();
    for (SDL_Event event; SDL_PollEvent(&event);) continue;
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    for (int i = 0; i < sprites; ++i) {
      // Each sprite moves one pixel right a frame and wraps while still fully inside the window.
      // Sprite 5 starts at 485 % 476 = 9 across and 1055 % 896 = 159 down.
      const SDL_Rect target{(i * 97 + frame) % (kWidth - 64), i * 211 % (kHeight - 64), 64, 64};
      SDL_RenderCopy(renderer, sprite, nullptr, &target);
    }
    SDL_RenderPresent(renderer);
    if (frame == 0) bench::Report("first_frame_at", bench::Now());
    // Taken before the sleep, so that frame times leave out the wait.
    stretch.AddFrame(bench::Now() - start);
    // Each deadline follows from the last one, not from the present moment, so a slow frame does
    // not push back the whole schedule after it.
    std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
  }
  stretch.Finish();
  bench::Report("resident_mb", bench::ResidentMegabytes());
  SDL_Quit();
}
