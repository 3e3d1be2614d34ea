# Libraries of the guide exporters: cgif (GIF encoder), QuaZip (the DOCX
# container) and libdeflate (inflating step images); linked on the core's line
# (korvane/CMakeLists.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CGIF REQUIRED IMPORTED_TARGET cgif)
set(VANTIK_CGIF PkgConfig::CGIF)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(QuaZip-Qt6 REQUIRED)
