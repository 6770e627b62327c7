/*
 * Gives three commands bodies that only return 2.
 */
#include "author/Commands.h"
int RunPreview(const TOptions&) {
  return 2;
}
int RunSimulate(const TOptions&) {
  return 2;
}
int RunPack(const TOptions&) {
  return 2;
}
