#pragma once
// Every key of the saved game, with its store type, in one table. Code reads and writes
// the store through these names (key::Gold, key::HackLevel(3)), so a misspelt key or a
// value of the wrong type does not compile. A new key is one new row here.
//
// An absent key reads false, 0 or 0.0; the first-run markers ("*_Check", "CheckSound",
// "CheckCenter") record that a group of keys was given its first values.
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

// X(name, type): a key whose text is its name.
#define QRN_STORED_KEYS(X)                                                             \
    /* money counters, as last saved and at the moment of leaving */                   \
    X(Gold, float)                                                                     \
    X(TotalGold, float)                                                                \
    X(AllTotalGold, float)                                                             \
    X(StopGold, float)                                                                 \
    X(StopTotalGold, float)                                                            \
    X(StopAllTotalGold, float)                                                         \
    X(EndTime, double)    /* Unix seconds, whole, when earnings were last settled */   \
    X(isEnter, bool)      /* came back from the background; the ticker settles it */   \
    X(SafeWaiting, float) /* gold settled into the safe box, until its OK collects */  \
    X(GlobalGem, int)                                                                  \
    X(TouchCount, int)                                                                 \
    X(HackUnlockIndex, int) /* number of the next PC to buy */                         \
    X(HackTotalGPS, float)  /* written at each PC purchase, read by nothing */         \
    X(RobUnlockIndex, int)  /* number of the next robber to hire */                    \
    X(SafeLevel, int)                                                                  \
    X(BuildLevel, int)                                                                 \
    X(UpgradeLv, int)                                                                  \
    X(UpgradeApply, float) /* company income multiplier; 0 is read as 1.0 */           \
    X(isUpgrade, bool)                                                                 \
    X(EndingCount, int)                                                                \
    X(RetireCount, int)                                                                \
    X(isIntro, bool)                                                                   \
    X(isEnding, bool)                                                                  \
    X(webviewTime, double) /* Unix seconds after which the web view may be offered */  \
    X(BGM, bool)           /* sound effects on */                                      \
    X(Music, bool)                                                                     \
    X(FirstRoulet, bool)                                                               \
    X(isRoulet, bool)                                                                  \
    X(isRouletResult, int)     /* 0 none, 1 and 2 the two results */                   \
    X(RouletResultsAfter, int) /* later results waiting, a digit each, oldest first */ \
    X(DestFiredIndex, int)                                                             \
    X(EndingPending, bool) /* fifteenth target fired, its ending not yet shown */      \
    X(isTutorial2, bool)                                                               \
    X(isTutorial3, bool)                                                               \
    X(isTutorial4, bool)                                                               \
    X(isTutorial5, bool)                                                               \
    X(isTutorial6, bool)                                                               \
    X(isSlide, bool)                                                                   \
    X(isQuest, bool)                                                                   \
    X(isRiot, bool)                                                                    \
    X(unRiotTime, double)                                                              \
    X(isNight, bool)                                                                   \
    /* first-run markers */                                                            \
    X(Gold_Check, bool)                                                                \
    X(TGold_Check, bool)                                                               \
    X(Gem_Check, bool)                                                                 \
    X(Hack_Check, bool)                                                                \
    X(Rob_Check, bool)                                                                 \
    X(Safe_Check, bool)                                                                \
    X(Build_Check, bool)                                                               \
    X(CheckSound, bool)                                                                \
    X(CheckCenter, int) /* non-zero once done; 1 is stored */

// X(name, type, pattern, first, last): numbered keys, pattern with one "%d".
#define QRN_STORED_KEY_FAMILIES(X)                                                 \
    X(HackLevel, int, "Hack%dLevel", 1, 20)                                        \
    X(RobLevel, int, "Rob%dLevel", 1, 28)                                          \
    X(RobPrison, bool, "Rob%dPrison", 1, 28)                                       \
    X(RobTime, double, "Rob%dTime", 1, 28) /* release time, Unix seconds, whole */ \
    X(isFired, bool, "isFired%d", 0, 15)

enum class StoredType { Bool, Int, Float, Double };

template <class T>
constexpr StoredType storedTypeOf() {
    if constexpr (std::same_as<T, bool>)
        return StoredType::Bool;
    else if constexpr (std::same_as<T, int>)
        return StoredType::Int;
    else if constexpr (std::same_as<T, float>)
        return StoredType::Float;
    else {
        static_assert(std::same_as<T, double>, "the saved game stores bool, int, float, double");
        return StoredType::Double;
    }
}

// A key with a fixed name.
template <class T>
struct StoredKey {
    using Type = T;
    std::string_view name;
};

// One member of a numbered family, e.g. "Hack3Level".
template <class T>
struct NumberedKey {
    using Type = T;
    std::string name;
};

// "Hack%dLevel" for numbers first..last. A number outside that range still names a key
// (it is only text), but no part of the game writes one.
template <class T>
struct StoredKeyFamily {
    using Type = T;
    const char* pattern;
    int first, last;
    NumberedKey<T> operator()(int number) const {
        char buf[48];
        std::snprintf(buf, sizeof buf, pattern, number);
        return {buf};
    }
    bool contains(int number) const { return number >= first && number <= last; }
};

namespace key {
#define QRN_DECLARE_KEY(name, type) inline constexpr StoredKey<type> name{#name};
#define QRN_DECLARE_FAMILY(name, type, pattern, first, last) \
    inline constexpr StoredKeyFamily<type> name{pattern, first, last};
QRN_STORED_KEYS(QRN_DECLARE_KEY)
QRN_STORED_KEY_FAMILIES(QRN_DECLARE_FAMILY)
#undef QRN_DECLARE_KEY
#undef QRN_DECLARE_FAMILY
}  // namespace key

// The whole catalogue as data, for checks and tools. Fixed keys have first = last = 0.
struct StoredKeyInfo {
    std::string_view name;  // the key, or the family's pattern
    StoredType type;
    bool family;
    int first, last;
};

inline constexpr StoredKeyInfo kStoredKeys[] = {
#define QRN_KEY_INFO(name, type) {#name, storedTypeOf<type>(), false, 0, 0},
#define QRN_FAMILY_INFO(name, type, pattern, first, last) \
    {pattern, storedTypeOf<type>(), true, first, last},
    QRN_STORED_KEYS(QRN_KEY_INFO) QRN_STORED_KEY_FAMILIES(QRN_FAMILY_INFO)
#undef QRN_KEY_INFO
#undef QRN_FAMILY_INFO
};

template <class K>
concept AnyStoredKey = requires(const K& k) {
    typename K::Type;
    {std::string_view(k.name)};
};

// Typed reads and writes. The value's type must be the key's own: SaveKey(store, key::Gold,
// 1.0) does not compile, SaveKey(store, key::Gold, 1.0f) does.
template <AnyStoredKey K>
typename K::Type LoadKey(const eng::Store& store, const K& k) {
    using T = typename K::Type;
    const std::string_view name(k.name);
    if constexpr (std::same_as<T, bool>)
        return store.getBool(name);
    else if constexpr (std::same_as<T, int>)
        return store.getInt(name);
    else if constexpr (std::same_as<T, float>)
        return store.getFloat(name);
    else
        return store.getDouble(name);
}

template <AnyStoredKey K, class V>
requires std::same_as<V, typename K::Type>
void SaveKey(eng::Store& store, const K& k, V value) {
    const std::string_view name(k.name);
    if constexpr (std::same_as<V, bool>)
        store.setBool(name, value);
    else if constexpr (std::same_as<V, int>)
        store.setInt(name, value);
    else if constexpr (std::same_as<V, float>)
        store.setFloat(name, value);
    else
        store.setDouble(name, value);
}
