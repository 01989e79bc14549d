# Compiles resource files (string tables, images) into a target, so that the program
# finds them wherever it runs. The generated source defines
#   std::span<const platform::foundation::EmbeddedResource> <FUNCTION>();
# listing each file by its path relative to BASE.
function(orvane_embed_resources target)
  cmake_parse_arguments(ARG "" "FUNCTION;BASE" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
  set(absolute_files)
  foreach(file IN LISTS ARG_FILES)
    list(APPEND absolute_files ${ARG_BASE}/${file})
  endforeach()
  string(REPLACE ";" "|" file_arg "${ARG_FILES}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${ARG_FUNCTION} -DBASE=${ARG_BASE}
            "-DFILES=${file_arg}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    DEPENDS ${absolute_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    COMMENT "Embedding resources for ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
