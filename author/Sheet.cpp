/*
 * Draws one PNG that shows the menu for each group of days on which it reads the same: a row with
 * the whole window, then a row per button with its three states. The pictures are taken from
 * headless menu sessions, built one after another once the clock is set to a day of the group.
 * DrawSheet collects all the rows before it measures them, because the sheet's size must be known
 * before a picture is put down.
 */
#include "author/Sheet.h"

#include "author/Commands.h"
#include "author/Json.h"

#include <algorithm>
#include <cstdio>

#include "author/Disc.h"
#include "author/MenuSession.h"
#include "author/Png.h"
#include "platform/graphics/linux/CairoHandles.h"
#include "platform/system/Text.h"

namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 18;
constexpr double kFontSize = 12;

struct TTile {
  std::string Label;
  TShownWindow Picture;
};

// A part of a window's pixels.
TShownWindow Crop(const TShownWindow& Window, const TButtonPlace& Place) {
  // A negative size counts as 0, so Pixels always holds exactly Width * Height entries, as Put
  // expects.
  TShownWindow part{0, 0, std::max(Place.Width, 0), std::max(Place.Height, 0), {}};
  for (int y = 0; y < part.Height; ++y)
    for (int x = 0; x < part.Width; ++x) {
      const int wx = Place.Left + x, wy = Place.Top + y;
      const bool inside = wx >= 0 && wy >= 0 && wx < Window.Width && wy < Window.Height;
      // Places outside the window still get a pixel, to keep the rows aligned: with Left = -2 the
      // first two of each row are 0, which Put makes opaque black.
      part.Pixels.push_back(inside ? Window.Pixels[static_cast<std::size_t>(wy) * Window.Width + wx]
                                   : 0);
    }
  return part;
}

// One row for the days, one for each button's three states.
std::vector<std::vector<TTile>> RowsOf(const TDayGroup& Group) {
  std::vector<std::vector<TTile>> rows;
  // The first day stands for the whole group. It must be set before a session is built, since the
  // session builds the menu for the day the clock is set to.
  SetToday(Group.Days.front());
  std::vector<TButtonPlace> places;
  TShownWindow menu;
  std::string caption;
  {
    // The block ends this session before the buttons' sessions are built; the picture, places and
    // caption are copies that outlive it.
    TMenuSession session;
    session.Show();
    menu = session.Window();
    places = session.Buttons();
    caption = session.Caption();
  }
  rows.push_back({{"The menu on " + DescribeDays(Group.Days) + ": \"" + caption + "\"", menu}});
  for (std::size_t n = 1; n <= places.size(); ++n) {
    const std::string name = "Button" + std::to_string(n);
    std::vector<TTile> row{{name + " at rest", Crop(menu, places[n - 1])}};
    {
      // A new session for each button, so that no state left by the button before shows in its
      // pictures. The places found in the first session still hold, as the day is the same.
      TMenuSession session;
      session.Show();
      session.Hover(n);
      row.push_back({name + " under the pointer", Crop(session.Window(), places[n - 1])});
      session.Press(n);
      row.push_back({name + " pressed", Crop(session.Window(), places[n - 1])});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void DrawLabel(cairo_t* cr, const std::string& Text, int X, int Y) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Cairo places text by its baseline: for Y = 12 that is 25, which leaves 5 pixels for descenders
  // above the picture at 30.
  cairo_move_to(cr, X, Y + kLabelHeight - 5);
  cairo_show_text(cr, WholeAnsiToUtf8(Text).c_str());
}

}  // namespace

bool DrawSheet(const TOptions& Options) {
  const TDisc disc = ReadDisc(".");
  std::vector<std::vector<TTile>> rows;
  for (const TDayGroup& group : disc.Groups)
    for (auto& row : RowsOf(group)) rows.push_back(std::move(row));
  // Labels are measured with the font they are drawn in.
  const CairoSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  const CairoContext measuring(cairo_create(scratch.get()));
  cairo_t* measure = measuring.get();
  cairo_select_font_face(measure, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(measure, kFontSize);
  int width = 0, height = kMargin;
  for (const auto& row : rows) {
    int rowWidth = kMargin, rowHeight = 0;
    for (const TTile& tile : row) {
      cairo_text_extents_t extents;
      cairo_text_extents(measure, WholeAnsiToUtf8(tile.Label).c_str(), &extents);
      // The label's width is rounded up: an advance of 59.3 counts as 60. Beside a picture 100
      // wide the picture decides, and a row of that tile alone is 12 + 100 + 12 = 124 wide.
      rowWidth += std::max(tile.Picture.Width, static_cast<int>(extents.x_advance) + 1) + kMargin;
      rowHeight = std::max(rowHeight, kLabelHeight + tile.Picture.Height);
    }
    width = std::max(width, rowWidth);
    height += rowHeight + kMargin;
  }

  // With no groups there are no rows, and the sheet comes out 1 wide and 12 high.
  TImage32 sheet(std::max(width, 1), std::max(height, 1));
  // An opaque ground also keeps the labels' smoothed edges opaque, so the pixels mean the same to
  // cairo, which premultiplies, and to TImage32, which does not.
  std::fill(sheet.Pixels.begin(), sheet.Pixels.end(), 0xFFFFFFFFu);
  std::vector<std::tuple<std::string, int, int>> labels;
  int y = kMargin;
  for (const auto& row : rows) {
    int x = kMargin, rowHeight = 0;
    for (const TTile& tile : row) {
      labels.emplace_back(tile.Label, x, y);
      sheet.Put(tile.Picture, x, y + kLabelHeight);
      x += std::max(tile.Picture.Width, 0) + kMargin;
      rowHeight = std::max(rowHeight, kLabelHeight + tile.Picture.Height);
    }
    y += rowHeight + kMargin;
  }
  // The labels go on in a second pass, through cairo, over the pictures' pixels.
  {
    // The surface draws straight into the sheet's pixels, so the sheet must outlive it. The block
    // destroys it, which completes its drawing, before WritePng reads them.
    const CairoSurface surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(sheet.Pixels.data()), CAIRO_FORMAT_ARGB32, sheet.Width,
        sheet.Height, sheet.Width * 4));
    const CairoContext labelling(cairo_create(surface.get()));
    cairo_t* cr = labelling.get();
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    for (const auto& [text, lx, ly] : labels) DrawLabel(cr, text, lx, ly);
  }
  if (!WritePng(Options.Output, sheet)) {
    CouldNotRun("cannot write " + Options.Output);
    return false;
  }
  if (Options.Json)
    std::printf("{\"written\": %s, \"error_box\": null}\n", JsonStrings({Options.Output}).c_str());
  else
    std::printf("%s\n", Options.Output.c_str());
  return true;
}
