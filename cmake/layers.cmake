# The layers of the program, bottom first, and what each folder may include besides itself and the
# standard library; a third part "Qt" lets a folder above the core include Qt's headers too.
# Checked when the build is configured, so that an arrow pointing up fails at once.
set(CORVANE_LAYER_INCLUDES
  "model:"
  "dxf:model"
  "messages:model"
  "terrain:model"
  "txt_to_dxf:model|dxf|messages|terrain"
  "dxf_to_txt:model|dxf|messages"
  "dxf_to_points:model|dxf|messages"
  "picture:model|dxf|messages:Qt"
)

## Fails the configuration when a folder includes a folder above it, or a core folder any Qt header.
function(corvane_check_layers)
  foreach(entry IN LISTS CORVANE_LAYER_INCLUDES)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(LENGTH parts count)
    set(allowed ${folder})
    if(count GREATER 1)
      list(GET parts 1 below)
      if(below)
        set(allowed "${folder}|${below}")
      endif()
    endif()
    set(qt_allowed FALSE)
    if(count GREATER 2)
      list(GET parts 2 qt)
      if(qt STREQUAL "Qt")
        set(qt_allowed TRUE)
      endif()
    endif()
    file(GLOB sources ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        if(NOT qt_allowed AND (line MATCHES "#[ \t]*include[ \t]*<Q" OR line MATCHES "#[ \t]*include[ \t]*<qt"))
          message(FATAL_ERROR "${source}: the conversion core uses no Qt: ${line}")
        endif()
        if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/" AND NOT CMAKE_MATCH_1 MATCHES "^(${allowed})$")
          message(FATAL_ERROR "${source}: ${folder}/ may include only ${allowed}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
