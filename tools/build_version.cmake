# Writes OUT, a header defining VELMORTA_BUILD_VERSION: VERSION, and the commit when SRC is a git
# checkout. The header changes only when the text does, so an unchanged build recompiles nothing.
set(text "${VERSION}")
execute_process(COMMAND git -C "${SRC}" describe --always --dirty
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                RESULT_VARIABLE failed)
if(NOT failed AND commit)
  set(text "${text} (git ${commit})")
endif()
file(WRITE "${OUT}.new" "#define VELMORTA_BUILD_VERSION \"${text}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
