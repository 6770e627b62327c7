"""The Python tests' kit: discs, screens, pictures, sounds, cursors and Wine, put on the path by
CMake."""
