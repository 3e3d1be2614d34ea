# The application shell. Crash reports name the program's own functions only when
# its symbols are in the dynamic symbol table.
if(NOT WIN32)
  target_link_options(korvane INTERFACE -rdynamic)
endif()
