# The project's warnings, on its own targets only; errors with VANTIX_WERROR
# (make test and CI turn it on), so that another compiler's new warning does
# not break a build from source.
function(vantix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
  if(VANTIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
