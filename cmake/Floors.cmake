# Each floor is one library made of every source file under its folders, so adding a file needs
# no CMake edit. CONFIGURE_DEPENDS makes the build notice new files.
function(cinema_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
