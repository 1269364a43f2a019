# Runs the program with --version, --help, unknown options and no display to open its window on, and
# checks what it answers; only the window needs a display.
function(expect_run status output_pattern)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE got_status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got_status EQUAL status OR NOT "${out}${err}" MATCHES "${output_pattern}")
    message(FATAL_ERROR "corvane ${ARGN}: status ${got_status}, said:\n${out}${err}")
  endif()
endfunction()

## The same with no display at all: no X server, no Wayland compositor, the X11 platform asked for.
function(expect_run_without_display status error_pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                          ${PROGRAM} ${ARGN}
                  RESULT_VARIABLE got_status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got_status EQUAL status OR NOT "${err}" MATCHES "${error_pattern}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "corvane ${ARGN} without a display: status ${got_status}, said:\n${out}${err}")
  endif()
endfunction()

expect_run(0 "^corvane ${VERSION}\n$" --version)
expect_run(0 "^Uso:\n  corvane \\[FICHERO...\\].*/usr/share/doc/corvane" --help)
expect_run(2 "corvane: opción desconocida: --nada\nUso:" --nada plano.dxf)
expect_run(2 "corvane: opción desconocida: -x\nUso:" plano.dxf -x)

set(no_window "^corvane: no se puede abrir la ventana: no hay ninguna pantalla a la que conectarse .*corvane-cli --help\\)\\.\n$")
expect_run_without_display(1 "${no_window}")
expect_run_without_display(1 "${no_window}" plano.dxf)
# Qt's own options are left to Qt, with or without their value after "=".
expect_run_without_display(1 "${no_window}" -style fusion --reverse -stylesheet=a.qss plano.dxf)
expect_run_without_display(2 "^corvane: opción desconocida: --foo\nUso:\n  corvane \\[FICHERO...\\]\n" --foo)
expect_run_without_display(2 "^corvane: opción desconocida: --nada\nUso:" -style fusion --nada plano.dxf)
expect_run_without_display(2 "^corvane: opción desconocida: -\nUso:" plano.dxf -)
# After "--" every argument is a file name, whatever it starts with.
expect_run_without_display(1 "${no_window}" -- --nada)
