# The layering check fails on a tree that breaks the layers, naming every bad file and include,
# and passes the same tree once the bad includes are gone.
#   cmake -DDIR=<scratch folder> -DCHECK=<check_layers.cmake> -P check_layers_catches.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DIR}")
set(_widgets "${DIR}/qt/QtWidgets")
file(WRITE "${_widgets}/QPushButton" "")

function(_source path text)
  file(WRITE "${DIR}/src/${path}" "${text}")
endfunction()

function(_run expect_ok)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${DIR}/src -DQT_WIDGETS_DIR=${_widgets} -P "${CHECK}"
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(_output "${_out}${_err}" PARENT_SCOPE)
  if(expect_ok AND NOT _rc EQUAL 0)
    message(FATAL_ERROR "the check failed on a sound tree:\n${_out}${_err}")
  elseif(NOT expect_ok AND _rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks the layers:\n${_out}${_err}")
  endif()
endfunction()

# Sound includes: standard headers, own and lower layers, Qt in ui, QtGui in report.
_source(core/a.h "#include <string>\n#include \"core/b.h\"\n")
_source(io/c.cpp "#include \"layout/d.h\"\n#include \"engine/e.h\"\n#include \"model/f.h\"\n")
_source(report/g.cpp "#include <QPainter>\n#include \"io/c.h\"\n")
_source(ui/data/h.cpp "#include <QPushButton>\n#include \"report/g.h\"\n#include \"ui/widgets/i.h\"\n")
_source(app/j.cpp "#include \"ui/data/h.h\"\n#include <QApplication>\n")
_source(cli/k.cpp "#include \"io/c.h\"\n")
_run(TRUE)

# Each line: file, include, and what the message must say.
set(_bad
  "model/uses_qt.h|#include <QString>|src/model/uses_qt.h: includes <QString> (model is std-only, no Qt)"
  "core/uses_qtcore.cpp|  #  include <QtCore/QList>|src/core/uses_qtcore.cpp: includes <QtCore/QList> (core is std-only, no Qt)"
  "engine/up.cpp|#include \"layout/free_rect.h\"|src/engine/up.cpp: includes layout/free_rect.h (engine may not include layout)"
  "layout/up.h|#include \"io/layout_file.h\"|src/layout/up.h: includes io/layout_file.h (layout may not include io)"
  "cli/gui.cpp|#include \"ui/shell/main_window.h\"|src/cli/gui.cpp: includes ui/shell/main_window.h (cli may not include ui)"
  "cli/qt.cpp|#include <QPushButton>|src/cli/qt.cpp: includes <QPushButton> (cli may not use Qt Widgets)"
  "report/widget.cpp|#include <QPushButton>|src/report/widget.cpp: includes <QPushButton> (report may not use Qt Widgets)"
  "ui/shell/app.cpp|#include \"app/program_folder.h\"|src/ui/shell/app.cpp: includes app/program_folder.h (ui may not include app)"
  "stray/x.h|#include <string>|src/stray/x.h: folder 'stray' is no layer of the check")
foreach(_case IN LISTS _bad)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _path)
  list(GET _parts 1 _line)
  _source("${_path}" "// bad\n${_line}\n")
endforeach()
_run(FALSE)
foreach(_case IN LISTS _bad)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 2 _want)
  string(FIND "${_output}" "${_want}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the check does not report '${_want}':\n${_output}")
  endif()
endforeach()
string(FIND "${_output}" "src/core/a.h" _sound)
if(NOT _sound EQUAL -1)
  message(FATAL_ERROR "the check reports a sound file:\n${_output}")
endif()

# The same tree without its bad files passes again.
foreach(_case IN LISTS _bad)
  string(REPLACE "|" ";" _parts "${_case}")
  list(GET _parts 0 _path)
  file(REMOVE "${DIR}/src/${_path}")
endforeach()
file(REMOVE_RECURSE "${DIR}/src/stray")
_run(TRUE)
message(STATUS "the layering check catches every bad include")
