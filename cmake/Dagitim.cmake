# What a Windows install needs beside vantik.exe: Qt's libraries, its platform,
# style, image-format and icon plugins and its translations (Qt's deploy script,
# which runs windeployqt), the compiler's runtime and QuaZip's DLL where it is one.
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
get_target_property(vantik_quazip_turu QuaZip::QuaZip TYPE)
if(vantik_quazip_turu STREQUAL "SHARED_LIBRARY")
  install(IMPORTED_RUNTIME_ARTIFACTS QuaZip::QuaZip RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
