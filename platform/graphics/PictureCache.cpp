#include "platform/graphics/PictureCache.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/graphics/PictureErrors.h"

namespace {

struct Cache {
  std::unordered_map<std::string, std::weak_ptr<TGraphic>> graphics;  // by the file's identity
  std::unordered_set<std::string> namesRead;
  std::size_t used = 0;
  std::size_t budget = kPictureMemoryBudget;
};

// Never destroyed: freeing it entry by entry as the program ends would only hold up its end,
// and graphics still alive then may yet return their memory to it.
Cache& Pictures() {
  static Cache& cache = *new Cache;
  return cache;
}

}  // namespace

namespace {

std::shared_ptr<TGraphic> Alive(Cache& cache, const std::optional<std::string>& identity) {
  if (!identity) return nullptr;
  const auto found = cache.graphics.find(*identity);
  if (found == cache.graphics.end()) return nullptr;
  if (std::shared_ptr<TGraphic> alive = found->second.lock()) return alive;
  cache.graphics.erase(found);
  return nullptr;
}

}  // namespace

std::shared_ptr<TGraphic> LoadSharedGraphic(const std::string& FileName, const TGraphicLoad& load) {
  Cache& cache = Pictures();
  // A name read before is likely another picture's: asking for the file's identity costs less
  // than reading it. A name never read is read, and its identity comes with the reading.
  if (cache.namesRead.contains(FileName)) {
    if (std::shared_ptr<TGraphic> alive = Alive(cache, PictureFileIdentity(FileName))) return alive;
  }
  TPictureFile file = ReadIdentifiedPictureFile(FileName);
  cache.namesRead.insert(FileName);
  if (std::shared_ptr<TGraphic> alive = Alive(cache, file.Identity)) return alive;
  std::unique_ptr<TGraphic> loaded = load(std::move(file.Bytes));
  const std::size_t bytes = loaded->MemoryBytes();
  if (bytes > cache.budget - std::min(cache.used, cache.budget)) throw EOutOfResources();
  cache.used += bytes;
  std::shared_ptr<TGraphic> graphic(loaded.release(), [bytes](TGraphic* ended) {
    Pictures().used -= bytes;
    delete ended;
  });
  if (file.Identity) cache.graphics[*file.Identity] = graphic;
  return graphic;
}

void SetPictureMemoryBudget(std::size_t bytes) {
  Pictures().budget = bytes;
}

std::size_t PictureMemoryUsed() {
  return Pictures().used;
}
