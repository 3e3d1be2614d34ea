# Libraries of the guide exporters: cgif (GIF encoder), QuaZip for Qt 6 (the DOCX
# container, over zlib) and libdeflate (inflating step images, and deflating them
# in the system layer's PNG writer with zlib's CRCs); linked on the core's and
# the system layer's lines (korvane/CMakeLists.txt) as ${VANTIK_CGIF},
# ${VANTIK_LIBDEFLATE}, QuaZip::QuaZip and ZLIB::ZLIB. pixman (a test's
# reference) is not needed by the program.
#
# cgif: through pkg-config where there is one (Debian: libcgif-dev); else (Windows,
# where vcpkg has no port) its header and library under CGIF_ROOT or the prefix path.
find_package(PkgConfig QUIET)

# Sets <cikti> to pkg-config's imported target for <modul> (PkgConfig::<onek>) where
# pkg-config knows it; leaves <cikti> unset otherwise, for the caller's fall-back.
function(vantik_pkg_config_hedefi cikti onek modul)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${onek} QUIET IMPORTED_TARGET ${modul})
  endif()
  if(TARGET PkgConfig::${onek})
    set(${cikti} PkgConfig::${onek} PARENT_SCOPE)
  endif()
endfunction()

# Stops the configure step naming the library and how to install it: <debian> is
# the apt line's packages, <windows> the (multi-line) steps for Windows.
function(vantik_kutuphane_yok ad debian windows)
  message(FATAL_ERROR "${ad} was not found.\n"
                      "  Debian/Ubuntu: apt install ${debian}\n"
                      "  Windows: ${windows}")
endfunction()

vantik_pkg_config_hedefi(VANTIK_CGIF CGIF cgif)
if(NOT VANTIK_CGIF)
  set(CGIF_ROOT "" CACHE PATH "Install folder of cgif (holding include/cgif.h and lib/)")
  find_path(VANTIK_CGIF_BASLIK cgif.h HINTS "${CGIF_ROOT}" PATH_SUFFIXES include)
  # meson names a static library libcgif.a, with every compiler.
  find_library(VANTIK_CGIF_KUTUPHANE NAMES cgif libcgif libcgif.a HINTS "${CGIF_ROOT}" PATH_SUFFIXES lib)
  if(NOT VANTIK_CGIF_BASLIK OR NOT VANTIK_CGIF_KUTUPHANE)
    vantik_kutuphane_yok("cgif (the GIF encoder)" "libcgif-dev pkg-config"
                         "build version 0.3.0 as a static library from https://github.com/dloebl/cgif\n\
    git clone --branch V0.3.0 --depth 1 https://github.com/dloebl/cgif && cd cgif\n\
    meson setup build --default-library=static --prefix=C:/cgif\n\
    meson install -C build\n\
  and configure with -DCGIF_ROOT=C:/cgif")
  endif()
  add_library(vantik_cgif UNKNOWN IMPORTED)
  set_target_properties(vantik_cgif PROPERTIES IMPORTED_LOCATION "${VANTIK_CGIF_KUTUPHANE}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${VANTIK_CGIF_BASLIK}")
  set(VANTIK_CGIF vantik_cgif)
endif()

# libdeflate: pkg-config, else its own CMake package (vcpkg's port installs one).
vantik_pkg_config_hedefi(VANTIK_LIBDEFLATE LIBDEFLATE libdeflate)
if(NOT VANTIK_LIBDEFLATE)
  find_package(libdeflate CONFIG QUIET)
  if(TARGET libdeflate::libdeflate_shared)
    set(VANTIK_LIBDEFLATE libdeflate::libdeflate_shared)
  elseif(TARGET libdeflate::libdeflate_static)
    set(VANTIK_LIBDEFLATE libdeflate::libdeflate_static)
  else()
    vantik_kutuphane_yok("libdeflate" "libdeflate-dev pkg-config"
                         "the vcpkg manifest (vcpkg.json) brings its libdeflate port; or build it with\n\
    CMake and put its install folder on CMAKE_PREFIX_PATH")
  endif()
endif()

find_package(ZLIB QUIET)
if(NOT ZLIB_FOUND)
  vantik_kutuphane_yok("zlib" "zlib1g-dev" "the vcpkg manifest (vcpkg.json) brings its zlib port")
endif()

find_package(QuaZip-Qt6 QUIET)
if(NOT QuaZip-Qt6_FOUND)
  vantik_kutuphane_yok("QuaZip for Qt 6" "libquazip1-qt6-dev"
                       "the vcpkg manifest (vcpkg.json) brings its quazip port; or build QuaZip with\n\
    -DQUAZIP_QT_MAJOR_VERSION=6 and put its install folder on CMAKE_PREFIX_PATH")
endif()
