# Shared settings for every library and executable of the project.

# Precompiled Qt headers, built once and reused by every target of the same kind.
add_library(brv_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vacio.cpp)
target_link_libraries(brv_pch_core PUBLIC Qt6::Core)
target_precompile_headers(brv_pch_core PRIVATE
  <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <QMap> <QFile> <QDir>
  <memory> <vector> <optional> <functional> <stdexcept>)

add_library(brv_pch_widgets STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_vacio.cpp)
target_link_libraries(brv_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(brv_pch_widgets PRIVATE
  <QString> <QStringList> <QVariant> <QDateTime> <QList> <QHash> <QMap> <QFile> <QDir>
  <QWidget> <QDialog> <QPushButton> <QLabel> <QLineEdit> <QLayout> <QMessageBox>
  <memory> <vector> <optional> <functional> <stdexcept>)

function(brv_opciones objetivo)
  target_compile_options(${objetivo} PRIVATE -Wall -Wextra)
endfunction()

# brv_logica(name SOURCES...) : a logic library of an area (Qt Core/Gui, no widgets).
function(brv_logica nombre)
  add_library(${nombre} STATIC ${ARGN})
  brv_opciones(${nombre})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC Qt6::Core)
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_core)
endfunction()

# brv_ventanas(name SOURCES...) : the windows library of an area (Qt Widgets).
function(brv_ventanas nombre)
  add_library(${nombre} STATIC ${ARGN})
  brv_opciones(${nombre})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(${nombre} REUSE_FROM brv_pch_widgets)
endfunction()

# brv_prueba(name SOURCES... LIBS ...) : one GoogleTest executable registered with CTest.
function(brv_prueba nombre)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nombre} ${P_SOURCES} ${CMAKE_SOURCE_DIR}/tests/main_pruebas.cpp)
  brv_opciones(${nombre})
  target_include_directories(${nombre} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${nombre} PRIVATE ${P_LIBS} brv_pruebas_apoyo GTest::gtest GTest::gmock Qt6::Test)
  gtest_discover_tests(${nombre}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
