# Libraries of the guide exporters: cgif (GIF encoder) and QuaZip (the DOCX
# container).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CGIF REQUIRED IMPORTED_TARGET cgif)
find_package(QuaZip-Qt6 REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(korvane_cekirdek PRIVATE PkgConfig::CGIF QuaZip::QuaZip Threads::Threads)
