# Our own targets build with warnings on; third-party headers are included
# as system headers so their warnings stay out of the way.
function(vorela_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
