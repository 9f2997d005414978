/* The smallest SDL program: initialise the video subsystem and quit. The start-up benchmark
 * (compare-start.py) runs it against the game's headless start. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    const int status = SDL_Init(SDL_INIT_VIDEO);
    SDL_Quit();
    return status == 0 ? 0 : 1;
}
