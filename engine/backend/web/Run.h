#pragma once
// The browser backend: the page's canvas as the window, frames on the browser's animation
// callback, the page's hiding as going to the background, the browser's back as the back
// key, and the save kept in IndexedDB by the page (web/shell.js).
//
//   eng::web::RunOptions options;
//   eng::web::run(app, options);   // returns at once; the browser calls each frame
//
// Everything the run needs lives on the heap for as long as the page is open: main()
// returns while the game goes on.
#include <string>

#include "engine/base/Types.h"

namespace eng {

class Application;

namespace web {

struct RunOptions {
    std::string title = "QRN";
    // Two-letter code; "" = the browser's first language (only ko and ja are told apart).
    std::string language;
    // The save, in the folder the page fills from IndexedDB before the game starts and
    // copies back when the page hides and every few seconds.
    std::string savePath = "/save/save.sqlite";
    std::string assetRoot = "/assets/";
    Size design{750, 1334};
    // Seconds between copies of the save while playing.
    double persistEvery = 3;
};

// Starts the game; false (with the reason shown on the page) if it cannot.
bool run(Application& app, const RunOptions& options);

// The two-letter language of a browser language tag ("ko-KR" -> "ko"); "en" for others.
std::string languageOfTag(const std::string& tag);

}  // namespace web
}  // namespace eng
