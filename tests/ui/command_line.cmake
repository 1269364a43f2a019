# Runs the program with --version, --help and an unknown option and checks what it answers; the
# first two need no display.
function(expect_run status output_pattern)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE got_status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got_status EQUAL status OR NOT "${out}${err}" MATCHES "${output_pattern}")
    message(FATAL_ERROR "corvane ${ARGN}: status ${got_status}, said:\n${out}${err}")
  endif()
endfunction()

expect_run(0 "^corvane ${VERSION}\n$" --version)
expect_run(0 "^Uso:\n  corvane \\[FICHERO...\\].*/usr/share/doc/corvane" --help)
expect_run(2 "corvane: opción desconocida: --nada\nUso:" --nada plano.dxf)
