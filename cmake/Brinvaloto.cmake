# Shared settings for every library and executable of the project.
#
# A clean build must stay short on a two-core machine as the program grows, so
# every target made through the functions below gets, with nothing to add:
# - precompiled Qt headers, built once per kind of target and reused;
# - a unity build: its sources compiled BRV_UNITY_LOTE at a time, so the Qt and
#   library headers are read once per batch instead of once per file;
# - the fastest linker present (mold, else lld, else the compiler's default);
# - AUTOMOC only where a source declares a Qt meta-object.
# A source that cannot share a batch with others (names that clash at file
# scope) is kept out with set_source_files_properties(... SKIP_UNITY_BUILD_INCLUSION ON).

option(BRV_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(BRV_UNITY_LOTE 8 CACHE STRING "Sources per batch of a unity build")
# The tests' own code (not the libraries they test) is compiled with this
# optimisation and without debug information, which builds it faster: the
# tests spend their time in the libraries, which keep their own options, so
# -O0 here cuts about a quarter of a clean build and costs the run nothing
# that shows.
set(BRV_OPT_PRUEBAS "-O0" CACHE STRING "Optimisation of the tests' own sources")
# Options added to every other source (libraries, their precompiled headers,
# programs and benchmarks) after the build type's own: empty keeps the build
# type's. The build that runs the tests (scripts/build) sets "-O1;-g1", which
# compiles about 40 % faster than -O2 -g, keeps line numbers for backtraces
# and shrinks what every test program links.
set(BRV_OPT_LIBRERIAS "" CACHE STRING "Extra compile options of the libraries and programs (a list)")

include(CheckLinkerFlag)
if(NOT DEFINED BRV_ENLAZADOR)
  set(BRV_ENLAZADOR "")
  foreach(ld mold lld)
    check_linker_flag(CXX "-fuse-ld=${ld}" BRV_ENLAZA_${ld})
    if(BRV_ENLAZA_${ld})
      set(BRV_ENLAZADOR ${ld})
      break()
    endif()
  endforeach()
  set(BRV_ENLAZADOR "${BRV_ENLAZADOR}" CACHE STRING "Linker (mold, lld, or empty for the compiler's default)")
endif()
if(BRV_ENLAZADOR)
  add_link_options(-fuse-ld=${BRV_ENLAZADOR})
  message(STATUS "Linker: ${BRV_ENLAZADOR}")
endif()

# AUTOMOC only where a source, or the header beside it, declares Q_OBJECT,
# Q_GADGET or Q_NAMESPACE: elsewhere it would add a step and an empty unit
# that loads the precompiled headers for nothing. Decided once every source
# of the target is known, at the end of configuring.
function(brv_moc_si_hace_falta objetivo)
  get_target_property(fuentes ${objetivo} SOURCES)
  get_target_property(carpeta ${objetivo} SOURCE_DIR)
  foreach(f IN LISTS fuentes)
    if(NOT IS_ABSOLUTE "${f}")
      set(f "${carpeta}/${f}")
    endif()
    get_filename_component(base "${f}" NAME_WLE)
    get_filename_component(dir "${f}" DIRECTORY)
    foreach(g "${f}" "${dir}/${base}.h" "${dir}/${base}.hpp")
      if(EXISTS "${g}" AND NOT IS_DIRECTORY "${g}")
        file(STRINGS "${g}" marcas REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(marcas)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${objetivo} PROPERTIES AUTOMOC OFF)
endfunction()

function(brv_moc objetivo)
  # The call is written out with the name in it: a deferred call reads its
  # variables only when it runs.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL brv_moc_si_hace_falta [[${objetivo}]])")
endfunction()

function(brv_unity objetivo)
  if(BRV_UNITY)
    set_target_properties(${objetivo} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRV_UNITY_LOTE})
    # In a batch every source after the first reads like a header, so a test
    # fixture kept in an anonymous namespace would warn about its linkage.
    target_compile_options(${objetivo} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Precompiled Qt headers, built once and reused by every target of the same kind.
add_library(brv_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vacio.cpp)
brv_moc(brv_pch_core)
# A precompiled header is used only with the optimisation it was built with.
target_compile_options(brv_pch_core PRIVATE ${BRV_OPT_LIBRERIAS})
target_link_libraries(brv_pch_core PUBLIC Qt6::Core)
target_precompile_headers(brv_pch_core PRIVATE
  <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <QMap> <QFile> <QDir>
  <memory> <vector> <optional> <functional> <stdexcept>)

add_library(brv_pch_widgets STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vacio.cpp)
brv_moc(brv_pch_widgets)
target_compile_options(brv_pch_widgets PRIVATE ${BRV_OPT_LIBRERIAS})
target_link_libraries(brv_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(brv_pch_widgets PRIVATE
  <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <QMap> <QFile> <QDir>
  <QWidget> <QDialog> <QPushButton> <QLabel> <QLineEdit> <QLayout> <QMessageBox>
  <memory> <vector> <optional> <functional> <stdexcept>)

function(brv_opciones objetivo)
  target_compile_options(${objetivo} PRIVATE -Wall -Wextra ${BRV_OPT_LIBRERIAS})
endfunction()

# The compile options of the tests' own sources.
function(brv_opciones_prueba objetivo)
  brv_opciones(${objetivo})
  target_compile_options(${objetivo} PRIVATE ${BRV_OPT_PRUEBAS} -g0)
endfunction()

# Precompiled headers of the tests: Qt widgets and GoogleTest.
function(brv_pch_pruebas)
  if(TARGET brv_pch_pruebas)
    return()
  endif()
  add_library(brv_pch_pruebas STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vacio.cpp)
  brv_moc(brv_pch_pruebas)
  brv_opciones_prueba(brv_pch_pruebas)
  target_link_libraries(brv_pch_pruebas PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest GTest::gmock)
  target_precompile_headers(brv_pch_pruebas PRIVATE
    <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <QMap> <QFile> <QDir>
    <QWidget> <QDialog> <QPushButton> <QLabel> <QLineEdit> <QLayout> <QMessageBox> <QTemporaryDir>
    <gtest/gtest.h> <gmock/gmock.h>
    <memory> <vector> <optional> <functional> <stdexcept>)
endfunction()

# brv_bajo_demanda(target source library DEFINITION): a system library that
# `source` opens through QLibrary the first time the program calls it
# (platform/BibliotecaBajoDemanda.h) instead of linking it, so start-up loads
# neither it nor the libraries it brings. The file is named to the loader by
# its soname, given to the source as DEFINITION. Where no soname can be read
# (no ELF file) the library is linked as usual.
function(brv_bajo_demanda objetivo fuente biblioteca definicion)
  set(soname "")
  if(CMAKE_READELF)
    execute_process(COMMAND ${CMAKE_READELF} -d "${biblioteca}" OUTPUT_VARIABLE dinamica ERROR_QUIET)
    if(dinamica MATCHES "Library soname: \\[([^]]+)\\]")
      set(soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  if(soname)
    target_sources(${objetivo} PRIVATE ${fuente})
    # Apart from the other sources: it defines the functions their headers declare.
    set_source_files_properties(${fuente} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
      COMPILE_DEFINITIONS "${definicion}=\"${soname}\"")
  else()
    target_link_libraries(${objetivo} PRIVATE ${biblioteca})
  endif()
endfunction()

# brv_logica(name SOURCES...) : a logic library of an area (Qt Core/Gui, no widgets).
function(brv_logica nombre)
  add_library(${nombre} STATIC ${ARGN})
  brv_opciones(${nombre})
  brv_unity(${nombre})
  brv_moc(${nombre})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC Qt6::Core)
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_core)
endfunction()

# brv_ventanas(name SOURCES...) : the windows library of an area (Qt Widgets).
function(brv_ventanas nombre)
  add_library(${nombre} STATIC ${ARGN})
  brv_opciones(${nombre})
  brv_unity(${nombre})
  brv_moc(${nombre})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_widgets)
endfunction()

# brv_apoyo_pruebas(name SOURCES...) : a library of helpers shared by tests.
function(brv_apoyo_pruebas nombre)
  brv_pch_pruebas()
  add_library(${nombre} STATIC ${ARGN})
  brv_opciones_prueba(${nombre})
  brv_unity(${nombre})
  brv_moc(${nombre})
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_pruebas)
endfunction()

# brv_prueba(name SOURCES... LIBS ...) : one GoogleTest executable registered with CTest.
# PANTALLA names a JSON file of the offscreen platform's screens (their
# size), for the tests that lay windows out on a screen of a given size.
function(brv_prueba nombre)
  cmake_parse_arguments(P "" "PANTALLA" "SOURCES;LIBS" ${ARGN})
  brv_pch_pruebas()
  add_executable(${nombre} ${P_SOURCES} ${CMAKE_SOURCE_DIR}/tests/main_pruebas.cpp)
  brv_opciones_prueba(${nombre})
  brv_unity(${nombre})
  brv_moc(${nombre})
  target_include_directories(${nombre} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${nombre} PRIVATE ${P_LIBS} brv_pruebas_apoyo GTest::gtest GTest::gmock Qt6::Test)
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_pruebas)
  set(plataforma "offscreen")
  if(P_PANTALLA)
    set(plataforma "offscreen:configfile=${P_PANTALLA}")
  endif()
  gtest_discover_tests(${nombre}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${plataforma}"
    DISCOVERY_TIMEOUT 60)
endfunction()
