#pragma once
// The words of the configuration file: its name, its sections, its keys and what each key's
// value names. The menu reads by them and the author's tool checks and lists by them, so a
// key added here is one that both know.
#include <string_view>

inline constexpr const char* kConfigName = "discmenu.cfg";

// The sections: the settings, the buttons Button1, Button2, ... in turn, and the install
// sections that an "#Install SectionName" action names.
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kButtonSectionPrefix = "Button";

enum class TSectionKind { Settings, Button, Install };

// What a key's value is: words or numbers the menu reads itself, or the name of a picture,
// a sound or an action on the disc, or the item's file that Program Manager is given.
enum class TKeyValue { Text, Picture, Sound, Action, ItemFile };

struct TConfigKey {
  TSectionKind Section;
  const char* Name;
  TKeyValue Value;
};

namespace key {
inline constexpr TConfigKey Title{TSectionKind::Settings, "Title", TKeyValue::Text};
inline constexpr TConfigKey Border{TSectionKind::Settings, "Border", TKeyValue::Text};
inline constexpr TConfigKey BevelWidth{TSectionKind::Settings, "BevelWidth", TKeyValue::Text};
inline constexpr TConfigKey BorderWidth{TSectionKind::Settings, "BorderWidth", TKeyValue::Text};
inline constexpr TConfigKey OutsideBevel{TSectionKind::Settings, "OutsideBevel", TKeyValue::Text};
inline constexpr TConfigKey InsideBevel{TSectionKind::Settings, "InsideBevel", TKeyValue::Text};
inline constexpr TConfigKey Color{TSectionKind::Settings, "Color", TKeyValue::Text};
inline constexpr TConfigKey BannerGraphic{TSectionKind::Settings, "Banner Graphic",
                                          TKeyValue::Picture};
inline constexpr TConfigKey Logo{TSectionKind::Settings, "Graphic", TKeyValue::Picture};
inline constexpr TConfigKey SoundStart{TSectionKind::Settings, "Sound Start", TKeyValue::Sound};
inline constexpr TConfigKey SoundEnd{TSectionKind::Settings, "Sound End", TKeyValue::Sound};

inline constexpr TConfigKey Graphic{TSectionKind::Button, "Graphic", TKeyValue::Picture};
inline constexpr TConfigKey GraphicOver{TSectionKind::Button, "GraphicOver", TKeyValue::Picture};
inline constexpr TConfigKey GraphicClick{TSectionKind::Button, "GraphicClick", TKeyValue::Picture};
inline constexpr TConfigKey Hint{TSectionKind::Button, "Hint", TKeyValue::Text};
inline constexpr TConfigKey Open{TSectionKind::Button, "Open", TKeyValue::Action};
inline constexpr TConfigKey OpenAlt{TSectionKind::Button, "OpenAlt", TKeyValue::Action};
inline constexpr TConfigKey SoundEnter{TSectionKind::Button, "SoundEnter", TKeyValue::Sound};
inline constexpr TConfigKey SoundExit{TSectionKind::Button, "SoundExit", TKeyValue::Sound};
inline constexpr TConfigKey SoundClick{TSectionKind::Button, "SoundClick", TKeyValue::Sound};

inline constexpr TConfigKey Group{TSectionKind::Install, "Group", TKeyValue::Text};
inline constexpr TConfigKey ItemTitle{TSectionKind::Install, "Title", TKeyValue::Text};
inline constexpr TConfigKey File{TSectionKind::Install, "File", TKeyValue::ItemFile};
}  // namespace key

// The values the menu reads as words, without regard to case: a frame line is "On", anything
// else "Off"; a bevel "Raised" or "Lowered", anything else "None". The numbers it takes for
// the bevel's and the border's widths when their keys give none.
namespace word {
inline constexpr const char* On = "On";
inline constexpr const char* Off = "Off";
inline constexpr const char* Raised = "Raised";
inline constexpr const char* Lowered = "Lowered";
inline constexpr const char* None = "None";
}  // namespace word
inline constexpr int kBevelWidthDefault = 1, kBorderWidthDefault = 0;

// Every key the menu reads, section by section in the order it reads them.
inline constexpr TConfigKey kConfigKeys[] = {
    key::Title,       key::Border,    key::BevelWidth,    key::BorderWidth,  key::OutsideBevel,
    key::InsideBevel, key::Color,     key::BannerGraphic, key::Logo,         key::SoundStart,
    key::SoundEnd,    key::Graphic,   key::GraphicOver,   key::GraphicClick, key::Hint,
    key::Open,        key::OpenAlt,   key::SoundEnter,    key::SoundExit,    key::SoundClick,
    key::Group,       key::ItemTitle, key::File,
};
