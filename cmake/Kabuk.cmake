# The application shell's libraries.
find_package(Threads REQUIRED)
target_link_libraries(korvane_cekirdek PUBLIC Threads::Threads)
