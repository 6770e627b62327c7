#pragma once
// The pictures where our decoders and Windows' LoadImageA part, each with its reason.
#include <string>

// Why we refuse a picture that Windows draws; the empty text for none listed.
std::string WhyWeRefuse(const std::string& picture);
// Why our pixels differ from Windows'; the empty text for none listed.
std::string WhyPixelsDiffer(const std::string& picture);
