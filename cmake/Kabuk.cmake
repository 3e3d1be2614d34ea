# The application shell's libraries. Crash reports name the program's own
# functions only when its symbols are in the dynamic symbol table.
find_package(Threads REQUIRED)
target_link_libraries(korvane_cekirdek PUBLIC Threads::Threads)
if(NOT WIN32)
  target_link_options(korvane_cekirdek INTERFACE -rdynamic)
endif()
