#pragma once
// What a form tells screen readers: the controls the keyboard focus stops at, in its order,
// each named by its hint's short part, or else by its AccessibleName.
#include "platform/backend/Backend.h"

class TForm;

class TFormAccessibility : public backend::AccessibleContent {
 public:
  explicit TFormAccessibility(TForm& Form) : FForm(Form) {}
  std::size_t ItemCount() override;
  backend::AccessibleItem Item(std::size_t Index) override;

 private:
  TForm& FForm;
};
