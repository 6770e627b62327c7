#pragma once
// Pointer shapes as Windows cursors: the program's own cursor resources, shapes made from
// bitmaps, and the system's arrow.
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/windows/Win32.h"

namespace backend {

class Win32Cursor : public Cursor {
 public:
  // owned: destroyed with DestroyCursor when the shape goes (not the system's arrow).
  Win32Cursor(HCURSOR cursor, bool owned) : cursor_(cursor), owned_(owned) {}
  ~Win32Cursor() override {
    if (owned_) DestroyCursor(cursor_);
  }
  HCURSOR Get() const { return cursor_; }

 private:
  HCURSOR cursor_;
  bool owned_;
};

// Enlarged scalePer96 / 96 times from the resource's own size.
std::unique_ptr<Cursor> LoadResourceCursor(const std::string& name, int scalePer96);
std::unique_ptr<Cursor> CursorFromShape(const CursorShape& shape);

}  // namespace backend
