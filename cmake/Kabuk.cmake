# The application shell's libraries (linked on the core's line, korvane/CMakeLists.txt).
find_package(Threads REQUIRED)
