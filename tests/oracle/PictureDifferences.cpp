#include "tests/oracle/PictureDifferences.h"

#include <map>

namespace {

const std::map<std::string, std::string> kRefused = {};

const std::map<std::string, std::string> kDiffer = {};

std::string Lookup(const std::map<std::string, std::string>& table, const std::string& picture) {
  const auto found = table.find(picture);
  return found == table.end() ? std::string() : found->second;
}

}  // namespace

std::string WhyWeRefuse(const std::string& picture) {
  return Lookup(kRefused, picture);
}
std::string WhyPixelsDiffer(const std::string& picture) {
  return Lookup(kDiffer, picture);
}
