# vantix_add_resource(target NAME file): builds the file into target as the
# resource NAME (platform/Resources.h), regenerated when the file changes.
function(vantix_add_resource target name file)
  get_filename_component(input ${file} ABSOLUTE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/resources/${name}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResource.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedResource.cmake
    COMMENT "Embedding resource ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
