#pragma once
// What the application and the scenes it leads to share: the application owns it and each
// scene hands it to the next (the logo, the intro, the game, the ending).
class GameScene;
class OnlinePlay;

struct Session {
    // Set by the first game scene once it has loaded the money counters. Before that (the
    // logo, the intro) they hold nothing worth storing, and storing them on leaving would
    // overwrite the saved game with zeros.
    bool countersLoaded = false;
    // The live game scene, from its start-up to its end (it clears it): the application
    // has it keep what lives only in memory before the program quits.
    GameScene* game = nullptr;
    // Online play, kept by the application for the whole run (null in a bare harness).
    OnlinePlay* online = nullptr;
};
