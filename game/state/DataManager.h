#pragma once
// The gem store: one instance for the whole program (DataManager::shared()), holding the
// gem count and keeping it in the saved game as "GlobalGem".
//
// It writes through the store it is attached to. The application attaches the running
// store at launch and detaches it before the store closes; tests attach a fresh one.
namespace eng {
class Store;
}

class DataManager {
  public:
    static DataManager& shared();

    // Uses `store` from now on (replacing any earlier one). The gem count is kept.
    void attach(eng::Store& store);
    // Stops using the store; later saves only log that they could not be made.
    void detach();

    // gems = stored "GlobalGem". Without a store the count is left as it is.
    void LoadGem();
    // stored "GlobalGem" = gems. Without a store this logs and stores nothing.
    void SaveGem();
    int GetGem() const { return gem_; }
    // gems = value, then SaveGem().
    void SetGem(int value);

  private:
    DataManager() = default;
    eng::Store* store_ = nullptr;
    int gem_ = 0;
};
