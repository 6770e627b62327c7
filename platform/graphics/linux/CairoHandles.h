/*
 * Builds move-only unique_ptr aliases on one deleter template that takes cairo's destroy function
 * as a template argument, so no handle has to store a function pointer.
 */
#pragma once
// Owning handles for cairo's objects: each object is destroyed by its own call when its
// handle goes, on every way out.
#include <cairo.h>

#include <memory>

template <typename T, void (*Destroy)(T*)>
struct CairoRelease {
  // unique_ptr calls this only for a non-null pointer. The handle must own what it holds: a
  // pointer merely borrowed from cairo, such as the result of cairo_get_source, must not go into
  // one.
  void operator()(T* object) const { Destroy(object); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoRelease<cairo_t, cairo_destroy>>;
using CairoSurface =
    std::unique_ptr<cairo_surface_t, CairoRelease<cairo_surface_t, cairo_surface_destroy>>;
using CairoPattern =
    std::unique_ptr<cairo_pattern_t, CairoRelease<cairo_pattern_t, cairo_pattern_destroy>>;
using CairoRegion =
    std::unique_ptr<cairo_region_t, CairoRelease<cairo_region_t, cairo_region_destroy>>;
using CairoPath = std::unique_ptr<cairo_path_t, CairoRelease<cairo_path_t, cairo_path_destroy>>;
using CairoFontFace =
    std::unique_ptr<cairo_font_face_t, CairoRelease<cairo_font_face_t, cairo_font_face_destroy>>;
using CairoScaledFont =
    std::unique_ptr<cairo_scaled_font_t,
                    CairoRelease<cairo_scaled_font_t, cairo_scaled_font_destroy>>;
using CairoFontOptions =
    std::unique_ptr<cairo_font_options_t,
                    CairoRelease<cairo_font_options_t, cairo_font_options_destroy>>;
