#include "platform/graphics/metafile/RecordHolds.h"
#include "platform/graphics/metafile/RecordLayout.h"
#include "platform/graphics/metafile/RecordTypes.h"
#include "platform/graphics/metafile/windows/RecordCheck.h"

namespace {

using namespace emr;

constexpr std::uint32_t kStockObject = 0x80000000u;

// For records that create an object or change one in its slot. Slot 0 is refused because the table
// keeps the metafile itself there.
bool SlotOk(std::uint32_t index, std::uint32_t slots) {
  return index != 0 && index < slots;
}

// For selecting: a stock object is named by the high bit and has no slot, so the table's size does
// not apply to it.
bool UsedObjectOk(std::uint32_t index, std::uint32_t slots) {
  return (index & kStockObject) != 0 || index < slots;
}

// Every shape's vertex indexes name vertices the record has.
bool GradientIndexesOk(const RecordReader& r) {
  constexpr std::uint32_t kTriangle = 2;
  const std::uint64_t vertices = r.U32(field::kGradientVertices);
  const std::uint64_t corners = r.U32(field::kGradientMode) == kTriangle ? 3 : 2;
  const std::uint64_t indexes = field::kGradientData + vertices * field::kVertexSize;
  for (std::uint64_t i = 0; i < r.U32(field::kGradientShapes) * corners; ++i)
    if (r.U32(indexes + i * 4) >= vertices) return false;
  return true;
}

// The objects and vertices a record names are there: GDI takes an object's slot, or a
// vertex's index, as it stands.
bool NamesWhatIsThere(std::uint32_t type, const RecordReader& r, std::uint32_t slots) {
  const std::uint32_t object = r.U32(field::kObjectIndex);
  switch (type) {
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEPALETTE:
    case EMR_SETPALETTEENTRIES:
    case EMR_RESIZEPALETTE:
    case EMR_CREATECOLORSPACE:
    case EMR_DELETECOLORSPACE:
    case EMR_CREATECOLORSPACEW:
      return SlotOk(object, slots);
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
      return UsedObjectOk(object, slots);
    // Objects of the table only, as the format has them: Wine's GDI reads the table at any
    // index these give, stock objects' included.
    case EMR_DELETEOBJECT:
    case EMR_SETCOLORSPACE:
      return object < slots;
    // Their brush from the table only, for the same reason.
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
      return r.U32(field::kRegionBrush) < slots;
    case EMR_GRADIENTFILL:
      return GradientIndexesOk(r);
    default:
      return true;
  }
}

}  // namespace

bool RecordIsPlayable(std::span<const std::uint8_t> bytes, std::uint32_t objectSlots) {
  const RecordReader r(bytes);
  if (!r.Reaches(8)) return false;
  const std::uint32_t type = r.U32(0);
  return Holds(type, r) && NamesWhatIsThere(type, r, objectSlots);
}
