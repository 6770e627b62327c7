# Every target of the project compiles with these; a warning is a build failure.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
