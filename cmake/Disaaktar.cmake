# Libraries of the guide exporters: cgif (GIF encoder), QuaZip (the DOCX
# container) and libdeflate (checking step pictures without decoding them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CGIF REQUIRED IMPORTED_TARGET cgif)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(QuaZip-Qt6 REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(korvane_cekirdek PRIVATE PkgConfig::CGIF PkgConfig::LIBDEFLATE QuaZip::QuaZip Threads::Threads)
