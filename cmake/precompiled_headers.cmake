# Precompiled headers (VELMORA_PCH): the Qt and standard headers most sources include, parsed once
# per group of targets instead of once per source; each Qt source spends half its compile time or
# more in Qt's headers. Only system headers go in, never our own, so a change to a header of ours
# rebuilds what it always did. Targets of the same compile flags share one header (REUSE_FROM):
# the core's two libraries; the program's windows and what links them (the program, the UI
# benchmarks); the UI tests; the core tests. A source that forgets an include still compiles here;
# scripts/test.sh's clang-tidy reads every source without these headers and fails on it.
#
# Included at the end of the top-level CMakeLists.txt, when every target exists.

set(velmora_pch_std
    <algorithm> <array> <cstddef> <cstdint> <functional> <memory> <optional> <string>
    <string_view> <utility> <vector>)
set(velmora_pch_qt_core
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QLocale> <QObject>
    <QString> <QStringList> <QTimer>)
set(velmora_pch_qt_gui <QFont> <QFontMetrics> <QIcon> <QImage> <QPainter> <QPixmap> <QUndoStack>)
set(velmora_pch_qt_widgets
    <QAbstractTableModel> <QAction> <QApplication> <QComboBox> <QDialog> <QDialogButtonBox>
    <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox>
    <QPushButton> <QStatusBar> <QTabWidget> <QTableView> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(velmora_pch_qt_test <QElapsedTimer> <QTemporaryDir> <QTest>)

# The core's libraries: plain C++, both with the same flags.
target_precompile_headers(velmora_league PRIVATE ${velmora_pch_std})
target_precompile_headers(velmora_files REUSE_FROM velmora_league)

if(TARGET velmora_app)
  target_precompile_headers(velmora_app PRIVATE ${velmora_pch_std} ${velmora_pch_qt_core} ${velmora_pch_qt_gui})
endif()
if(TARGET velmora_ui)
  target_precompile_headers(velmora_ui PRIVATE ${velmora_pch_std} ${velmora_pch_qt_core} ${velmora_pch_qt_gui}
                            ${velmora_pch_qt_widgets})
endif()

# The executables of the program, tests and benchmarks, each by what it links. Their own moc files
# are empty (each test includes its .moc), and loading a header there costs more than it saves:
# they are left without.
set(velmora_pch_ui_tests "")
set(velmora_pch_core_tests "")
get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
foreach(folder ${folders})
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(binary_dir DIRECTORY ${folder} PROPERTY BINARY_DIR)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                  DIRECTORY ${folder} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if("Qt6::Test" IN_LIST links AND "velmora_ui" IN_LIST links)
      list(APPEND velmora_pch_ui_tests ${target})
    elseif("Qt6::Test" IN_LIST links)
      list(APPEND velmora_pch_core_tests ${target})
    elseif("velmora_ui" IN_LIST links)
      target_precompile_headers(${target} REUSE_FROM velmora_ui)
    endif()
  endforeach()
endforeach()

# Each group of tests shares the header of its first test that has no definitions of its own (it
# must be a target of tests/: Qt's test macros name the target's folders).
function(velmora_share_pch tests)
  set(holder "")
  foreach(target ${tests})
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      set(holder ${target})
      break()
    endif()
  endforeach()
  if(NOT holder)
    return()
  endif()
  target_precompile_headers(${holder} PRIVATE ${ARGN})
  foreach(target ${tests})
    if(NOT target STREQUAL holder)
      target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
  endforeach()
endfunction()
velmora_share_pch("${velmora_pch_ui_tests}" ${velmora_pch_std} ${velmora_pch_qt_core} ${velmora_pch_qt_gui}
                  ${velmora_pch_qt_widgets} ${velmora_pch_qt_test})
velmora_share_pch("${velmora_pch_core_tests}" ${velmora_pch_std} ${velmora_pch_qt_core} ${velmora_pch_qt_test})
