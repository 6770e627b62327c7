/*
 * Answers 32 for the two icon sizes and 0 for other indexes.
 */
#include "platform/system/SystemMetrics.h"

int GetSystemMetrics(int nIndex) {
  return nIndex == SM_CXICON || nIndex == SM_CYICON ? 32 : 0;
}
