# Collects the sources under a folder, noticing new files without a manual reconfigure.
function(plumage_sources result folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${result} ${files} PARENT_SCOPE)
endfunction()
