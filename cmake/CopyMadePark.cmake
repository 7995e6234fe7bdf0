# Copies the demo park that another build folder made (SRC) into DST: its
# data and generated files, without the build files of the park library,
# which shares that folder, and without what a run of the game wrote there.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(rel ${files})
  if(rel MATCHES "^CMakeFiles/|\\.a$|^cmake_install\\.cmake$|^CTestTestfile\\.cmake$|^log\\.txt$|^Scenes/Saved/")
    continue()
  endif()
  get_filename_component(dir ${rel} DIRECTORY)
  file(COPY ${SRC}/${rel} DESTINATION ${DST}/${dir})
endforeach()
