#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/store/Store.h"

namespace eng {

std::string defaultSavePath() {
    // Released names: changing them would lose every player's save.
    char* folder = SDL_GetPrefPath("QRN", "qrn");
    if (!folder) {
        eng::log("Store: no per-user data folder (%s); pass --save PATH", SDL_GetError());
        return "";
    }
    std::string path = std::string(folder) + "save.sqlite";
    SDL_free(folder);
    return path;
}

}  // namespace eng
