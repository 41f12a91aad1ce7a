#pragma once
// UIScreenType: the menu's screens, the key of the screen manager's table and the entries of its
// history stack. The values are fixed: content and saved state may refer to them by number.

#include <array>
#include <string_view>

namespace strike {

enum class UIScreenType {
    MainMenu = 0,
    Settings = 1,
    LevelSelection = 2,
    WeaponSelection = 3,
    Loading = 4,
    Store = 5
};

inline constexpr int kUIScreenTypeCount = 6;

// Every screen type in value order.
inline constexpr std::array<UIScreenType, kUIScreenTypeCount> kAllUIScreenTypes{
    UIScreenType::MainMenu,        UIScreenType::Settings, UIScreenType::LevelSelection,
    UIScreenType::WeaponSelection, UIScreenType::Loading,  UIScreenType::Store};

// The enumerator's name ("Store"), as log lines write it; "Unknown" outside the enumeration.
constexpr std::string_view screenTypeName(UIScreenType type) {
    switch (type) {
    case UIScreenType::MainMenu:
        return "MainMenu";
    case UIScreenType::Settings:
        return "Settings";
    case UIScreenType::LevelSelection:
        return "LevelSelection";
    case UIScreenType::WeaponSelection:
        return "WeaponSelection";
    case UIScreenType::Loading:
        return "Loading";
    case UIScreenType::Store:
        return "Store";
    }
    return "Unknown";
}

} // namespace strike
