# The program's layers, bottom to top. A layer's files may include the headers of
# their own layer and of the layers below it, never of a layer above; a file that
# must build without Qt (the Windows layer's list) includes no Qt header and only
# project headers that are Qt-free too. Every source and header under korvane/ is
# named in exactly one layer's list, and every tests/**/test_*.cpp is built by some
# target. The check runs before anything of the program compiles and fails the
# build with the file and the line (cmake/katman_denetimi.cmake).
set(VANTIK_KATMANLAR temel cekirdek sistem kaydedici arayuz)

# vantik_katman(hedef katman): `hedef` is the library of `katman`; its sources are
# the layer's list.
function(vantik_katman hedef katman)
  if(NOT katman IN_LIST VANTIK_KATMANLAR)
    message(FATAL_ERROR "vantik_katman: unknown layer ${katman} (${VANTIK_KATMANLAR})")
  endif()
  set_property(TARGET ${hedef} PROPERTY VANTIK_KATMAN ${katman})
  set_property(GLOBAL APPEND PROPERTY VANTIK_KATMAN_HEDEFLERI ${hedef})
  add_dependencies(${hedef} vantik_katman_denetimi)
endfunction()

# vantik_qtsuz(dosya ...): files, relative to korvane/, that must build without Qt.
function(vantik_qtsuz)
  foreach(dosya IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VANTIK_QTSUZ_DOSYALARI "${PROJECT_SOURCE_DIR}/korvane/${dosya}")
  endforeach()
endfunction()

# vantik_katman_dosyalari(katman dosya ...): files, relative to korvane/, of `katman`
# that this build does not compile (another system's); ranked all the same, so an
# include upward in them fails here too. Any other file under sistem/<platform>/
# ranks as the system layer.
function(vantik_katman_dosyalari katman)
  foreach(dosya IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VANTIK_DERLENMEYEN
                 "${katman}|${PROJECT_SOURCE_DIR}/korvane/${dosya}")
  endforeach()
endfunction()

# vantik_platform_disi(klasor ...): folders under korvane/ of platforms this build
# does not compile; their files are not asked to be in a list here.
function(vantik_platform_disi)
  foreach(klasor IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY VANTIK_PLATFORM_DISI "${PROJECT_SOURCE_DIR}/korvane/${klasor}")
  endforeach()
endfunction()

add_custom_target(vantik_katman_denetimi
  COMMAND "${CMAKE_COMMAND}" -DKOK=${PROJECT_SOURCE_DIR} -DLISTE=${CMAKE_BINARY_DIR}/katmanlar.txt
          -P "${PROJECT_SOURCE_DIR}/cmake/katman_denetimi.cmake"
  COMMENT "Checking the layers' includes and source lists"
  VERBATIM)

function(vantik_hedef_kaynaklari hedef sonuc)
  get_target_property(kaynaklar ${hedef} SOURCES)
  get_target_property(dizin ${hedef} SOURCE_DIR)
  set(mutlak)
  foreach(k IN LISTS kaynaklar)
    if(k MATCHES "^\\$<")  # generator expressions are never ours
      continue()
    endif()
    get_filename_component(m "${k}" ABSOLUTE BASE_DIR "${dizin}")
    list(APPEND mutlak "${m}")
  endforeach()
  set(${sonuc} ${mutlak} PARENT_SCOPE)
endfunction()

function(vantik_dizin_hedefleri dizin sonuc)
  get_property(hedefler DIRECTORY "${dizin}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(altlar DIRECTORY "${dizin}" PROPERTY SUBDIRECTORIES)
  foreach(alt IN LISTS altlar)
    vantik_dizin_hedefleri("${alt}" alt_hedefler)
    list(APPEND hedefler ${alt_hedefler})
  endforeach()
  set(${sonuc} ${hedefler} PARENT_SCOPE)
endfunction()

# Writes what the check reads; called once, at the end of the top-level CMakeLists.txt.
function(vantik_katman_listesini_yaz)
  set(satirlar "")
  get_property(katman_hedefleri GLOBAL PROPERTY VANTIK_KATMAN_HEDEFLERI)
  foreach(hedef IN LISTS katman_hedefleri)
    get_target_property(katman ${hedef} VANTIK_KATMAN)
    list(FIND VANTIK_KATMANLAR ${katman} sira)
    vantik_hedef_kaynaklari(${hedef} kaynaklar)
    foreach(k IN LISTS kaynaklar)
      string(APPEND satirlar "katman|${sira}|${katman}|${k}\n")
    endforeach()
  endforeach()
  get_property(derlenmeyen GLOBAL PROPERTY VANTIK_DERLENMEYEN)
  foreach(girdi IN LISTS derlenmeyen)
    string(REPLACE "|" ";" parca "${girdi}")
    list(GET parca 0 katman)
    list(GET parca 1 k)
    list(FIND VANTIK_KATMANLAR ${katman} sira)
    string(APPEND satirlar "derlenmeyen|${sira}|${katman}|${k}\n")
  endforeach()
  list(FIND VANTIK_KATMANLAR sistem sira)
  string(APPEND satirlar "platform|${sira}|sistem\n")
  get_property(qtsuz GLOBAL PROPERTY VANTIK_QTSUZ_DOSYALARI)
  foreach(k IN LISTS qtsuz)
    string(APPEND satirlar "qtsuz|${k}\n")
  endforeach()
  get_property(disi GLOBAL PROPERTY VANTIK_PLATFORM_DISI)
  foreach(k IN LISTS disi)
    string(APPEND satirlar "disi|${k}\n")
  endforeach()
  # Whatever the tests and benchmarks build: a test file no target names never runs.
  get_property(eklenenler DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  if("${PROJECT_SOURCE_DIR}/tests" IN_LIST eklenenler)
    string(APPEND satirlar "testler|var\n")
  endif()
  foreach(kok tests bench)
    if("${PROJECT_SOURCE_DIR}/${kok}" IN_LIST eklenenler)
      vantik_dizin_hedefleri("${PROJECT_SOURCE_DIR}/${kok}" hedefler)
      foreach(hedef IN LISTS hedefler)
        get_target_property(tur ${hedef} TYPE)
        if(tur STREQUAL "INTERFACE_LIBRARY" OR tur STREQUAL "UTILITY")
          continue()
        endif()
        vantik_hedef_kaynaklari(${hedef} kaynaklar)
        foreach(k IN LISTS kaynaklar)
          string(APPEND satirlar "test|${k}\n")
        endforeach()
      endforeach()
    endif()
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/katmanlar.txt.yeni" "${satirlar}")
  # Rewritten only when it changed.
  configure_file("${CMAKE_BINARY_DIR}/katmanlar.txt.yeni" "${CMAKE_BINARY_DIR}/katmanlar.txt" COPYONLY)
endfunction()
