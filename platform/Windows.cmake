# The platform layer of the Windows program: Windows itself in place of cairo, fontconfig,
# FreeType, libpng, sd-bus and GIO.
dm_layer_library(dm_system system dm_backend_api winmm shell32 user32 kernel32)
# PNG entries of icons are decoded by the Windows Imaging Component.
dm_layer_library(dm_codecs graphics/codecs ole32 windowscodecs uuid)
target_compile_options(dm_codecs PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
# Metafiles are played by GDI; only the headers are read by our own code.
add_library(dm_metafile STATIC graphics/metafile/MetafileHeader.cpp)
file(GLOB gdi_player CONFIGURE_DEPENDS graphics/metafile/windows/*.cpp)
target_sources(dm_metafile PRIVATE ${gdi_player})
target_include_directories(dm_metafile PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dm_metafile PUBLIC dm_codecs gdi32)
dm_layer_library(dm_graphics graphics dm_system dm_codecs dm_metafile gdi32)
dm_layer_library(dm_forms forms dm_graphics dm_system dm_resources user32)

file(GLOB headless_sources CONFIGURE_DEPENDS backend/headless/*.cpp)
add_library(dm_backend_headless OBJECT ${headless_sources})
target_link_libraries(dm_backend_headless PUBLIC dm_backend_api dm_graphics)
