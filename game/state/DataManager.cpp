/*
 * Holds one gem count in memory and copies it to and from the attached store, which is borrowed,
 * never owned.
 */
#include "game/state/DataManager.h"

#include "engine/base/Log.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

DataManager& DataManager::shared() {
    static DataManager instance;
    return instance;
}

void DataManager::attach(eng::Store& store) {
    store_ = &store;
}

void DataManager::detach() {
    store_ = nullptr;
}

void DataManager::LoadGem() {
    if (!store_) {
        eng::log("DataManager : no saved game to load gems from; keeping %d", gem_);
        return;
    }
    // A negative stored count loads as 0.
    gem_ = ReadCount(*store_, key::GlobalGem);
}

void DataManager::SaveGem() {
    if (!store_) {
        eng::log("DataManager : no saved game; %d gems not saved", gem_);
        return;
    }
    SaveKey(*store_, key::GlobalGem, gem_);
}

void DataManager::SetGem(int value) {
    // Set first, since SaveGem stores gem_; without a store the new count still stands in memory.
    gem_ = value;
    SaveGem();
}
