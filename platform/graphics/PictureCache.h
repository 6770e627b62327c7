#pragma once
// Pictures decoded once: every picture that names the same file, unchanged since it was read,
// shares one decoded graphic. The graphics alive together stay within a budget; past it a
// load fails as an oversized picture does ("Out of system resources").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Graphic.h"

// Far beyond what a menu's pictures take (the demo's: under 1 MB), and within what the
// smallest machines the menu runs on can give.
inline constexpr std::size_t kPictureMemoryBudget = std::size_t{512} << 20;

// The file's name as resolved, with what the system says of the file (device, file number,
// size, times of change); nothing when it cannot say.
std::optional<std::string> PictureFileIdentity(const std::string& FileName);

// The file's bytes as ReadPictureFile reads them (and raising what it raises), with the
// identity the file had as it was read, which one changed meanwhile no longer has; no
// identity when the system cannot say.
struct TPictureFile {
  std::vector<std::uint8_t> Bytes;
  std::optional<std::string> Identity;
};
TPictureFile ReadIdentifiedPictureFile(const std::string& FileName);

// The graphic of the file: the one decoded before while it lives and the file is unchanged
// since, else what `load` makes of the file's bytes, shared with the next. Raises what reading
// the file and `load` raise, and EOutOfResources when the new graphic would take the graphics
// alive past the budget.
using TGraphicLoad = std::function<std::unique_ptr<TGraphic>(std::vector<std::uint8_t>)>;
std::shared_ptr<TGraphic> LoadSharedGraphic(const std::string& FileName, const TGraphicLoad& load);

// The budget from here on (the tests set a small one), and what the graphics alive take.
void SetPictureMemoryBudget(std::size_t bytes);
std::size_t PictureMemoryUsed();
