# What a Windows install needs beside vantik.exe: Qt's libraries, its platform,
# style, image-format and icon plugins and its translations (Qt's deploy script,
# which runs windeployqt), the compiler's runtime, and the DLLs of QuaZip and
# libdeflate where they are DLLs.
# Qt runs the script on a Windows host only; a cross-build skips it.
if(NOT WIN32)
  return()
endif()
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
  qt_generate_deploy_app_script(TARGET vantik OUTPUT_SCRIPT vantik_dagitim NO_UNSUPPORTED_PLATFORM_ERROR)
else()
  qt_generate_deploy_app_script(TARGET vantik FILENAME_VARIABLE vantik_dagitim
                                NO_UNSUPPORTED_PLATFORM_ERROR)
endif()
install(SCRIPT "${vantik_dagitim}")
foreach(kutuphane QuaZip::QuaZip ${VANTIK_LIBDEFLATE})
  get_target_property(tur ${kutuphane} TYPE)
  if(tur STREQUAL "SHARED_LIBRARY")
    install(IMPORTED_RUNTIME_ARTIFACTS ${kutuphane} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  endif()
endforeach()
