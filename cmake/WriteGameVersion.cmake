# Run by the build every time (cmake -P), not at configure: a commit made since the last configure
# must not leave --version naming the one before. Writes OUTPUT only when its text changes, so a
# build with nothing new compiles nothing. Takes SOURCE_DIR, VERSION and OUTPUT.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
set(text "// Written by cmake/WriteGameVersion.cmake at every build.
#include \"game/core/GameVersion.h\"

namespace game {

const std::string_view c_GameVersion = \"${VERSION}\";
const std::string_view c_GameCommit = \"${commit}\";

}  // namespace game
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
