/*
 * Finds a living graphic by its file's identity, or loads one and charges its size to a common
 * budget until its last owner lets go. The table holds weak pointers, so it keeps no picture alive
 * by itself.
 */
#include "platform/graphics/PictureCache.h"

#include <algorithm>
#include <unordered_map>

#include "platform/graphics/PictureErrors.h"

namespace {

struct Cache {
  std::unordered_map<std::string, std::weak_ptr<TGraphic>> graphics;  // by the file's identity
  std::size_t used = 0;
  std::size_t budget = kPictureMemoryBudget;
};

Cache& Pictures() {
  static Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<TGraphic> LoadSharedGraphic(
    const std::string& FileName, const std::function<std::unique_ptr<TGraphic>()>& load) {
  Cache& cache = Pictures();
  const std::optional<std::string> identity = PictureFileIdentity(FileName);
  if (identity) {
    const auto found = cache.graphics.find(*identity);
    if (found != cache.graphics.end()) {
      if (std::shared_ptr<TGraphic> alive = found->second.lock()) return alive;
      cache.graphics.erase(found);
    }
  }
  std::unique_ptr<TGraphic> loaded = load();
  const std::size_t bytes = loaded->MemoryBytes();
  // The inner min keeps the unsigned subtraction from wrapping when the budget was lowered below
  // what is in use: with budget 100 and 150 used, the room is 0. On the throw, the unique_ptr
  // frees the new graphic.
  if (bytes > cache.budget - std::min(cache.used, cache.budget)) throw EOutOfResources();
  cache.used += bytes;
  // The deleter gives back the figure charged at load, whatever MemoryBytes would answer by then.
  std::shared_ptr<TGraphic> graphic(loaded.release(), [bytes](TGraphic* ended) {
    Pictures().used -= bytes;
    delete ended;
  });
  // A file that changed while it was read is another file's picture: not shared.
  if (identity && identity == PictureFileIdentity(FileName)) cache.graphics[*identity] = graphic;
  return graphic;
}

void SetPictureMemoryBudget(std::size_t bytes) {
  Pictures().budget = bytes;
}

std::size_t PictureMemoryUsed() {
  return Pictures().used;
}
