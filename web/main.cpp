// The game in a browser page: the page (shell.js) has filled the save folder from
// IndexedDB and the data package has put the assets in place before this runs.
#include "engine/backend/web/Run.h"
#include "game/app/QrnApplication.h"

int main() {
    static QrnApplication app;  // outlives main(): the browser drives the frames after it
    eng::web::RunOptions options;
    options.title = "QRN";
    return eng::web::run(app, options) ? 0 : 1;
}
