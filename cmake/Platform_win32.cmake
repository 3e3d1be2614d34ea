# System libraries of the Windows platform layer (MSVC or mingw-w64 Qt builds).
target_link_libraries(korvane PUBLIC user32 gdi32 gdiplus dwmapi ole32 oleaut32 uuid shell32)
# The program brings its own manifest in vantik.rc; MSVC's linker would add a second one.
if(MSVC)
  target_link_options(korvane INTERFACE /MANIFEST:NO)
endif()
