# Copies the game's files from SRC into the run folder DST. BestTime.dat is copied only where
# the run folder has none yet, so a record set while playing is kept. The shipped course folders
# are copied whole; the records kept beside a course's files are none of them and stay. So is
# en/, the English copies of the files that hold words.
file(MAKE_DIRECTORY ${DST})
file(GLOB files ${SRC}/*)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  if(IS_DIRECTORY ${f})
    if(name STREQUAL "courses" OR name STREQUAL "en")
      file(COPY ${f} DESTINATION ${DST})
    endif()
    continue()
  endif()
  if(name STREQUAL "BestTime.dat" AND EXISTS ${DST}/${name})
    continue()
  endif()
  file(COPY ${f} DESTINATION ${DST})
endforeach()
