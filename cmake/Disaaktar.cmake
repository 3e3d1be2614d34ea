# Libraries of the guide exporters: cgif (GIF encoder) and QuaZip (the DOCX
# container); linked on the core's line (korvane/CMakeLists.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CGIF REQUIRED IMPORTED_TARGET cgif)
set(VANTIK_CGIF PkgConfig::CGIF)
find_package(QuaZip-Qt6 REQUIRED)
