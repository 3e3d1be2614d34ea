# Libraries of the guide exporters: pixman (Lanczos shrink of GIF frames), cgif
# (GIF encoder) and QuaZip (the DOCX container).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(CGIF REQUIRED IMPORTED_TARGET cgif)
find_package(QuaZip-Qt6 REQUIRED)
target_link_libraries(korvane_cekirdek PRIVATE PkgConfig::PIXMAN PkgConfig::CGIF QuaZip::QuaZip)
