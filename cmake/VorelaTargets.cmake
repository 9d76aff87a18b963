# The application library is assembled from object libraries, one per layer;
# the links between layers are the architecture (docs/architecture.md).
#
# What keeps a layer to its links:
# - Qt Widgets is linked to the UI layer only, so no other layer finds a
#   widget header; those layers also get a stand-in
#   QtWidgets/qtwidgetsglobal.h that stops the compile when a widget header
#   is reached through Qt's base include folder ("QtWidgets/QLabel").
# - Every layer's own includes of application headers ("media/x.h") are
#   checked before it compiles: a header of a layer it does not link (directly
#   or through another layer) stops the build, naming both.

set(VORELA_APP_DIR ${CMAKE_SOURCE_DIR}/app)
set(VORELA_LAYER_DIR ${CMAKE_BINARY_DIR}/layers)
set(VORELA_UI_FOLDER_REGEX "/(screens|views|widgets)/")

# The stand-in header of the non-UI layers.
set(VORELA_NO_WIDGETS_DIR ${VORELA_LAYER_DIR}/no_widgets)
file(CONFIGURE OUTPUT ${VORELA_NO_WIDGETS_DIR}/QtWidgets/qtwidgetsglobal.h CONTENT
"#error \"Widget headers belong to the UI layer (vorela_ui): move this code under app/ui or a screens/, views/ or widgets/ folder\"\n")

# Sources of the given folders (relative to app/), collected again whenever
# a file is added or removed. Mode SKIP drops screens/, views/ and widgets/
# folders, ONLY keeps nothing else, ALL keeps everything.
function(vorela_collect out mode)
  set(found)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE hits CONFIGURE_DEPENDS
      ${VORELA_APP_DIR}/${folder}/*.cpp ${VORELA_APP_DIR}/${folder}/*.h)
    list(APPEND found ${hits})
  endforeach()
  if(mode STREQUAL "SKIP")
    list(FILTER found EXCLUDE REGEX "${VORELA_UI_FOLDER_REGEX}")
  elseif(mode STREQUAL "ONLY")
    list(FILTER found INCLUDE REGEX "${VORELA_UI_FOLDER_REGEX}")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vorela_layer(NAME [UI] SOURCES ... [LAYERS ...] [LIBRARIES ...])
# An object library of the application. LAYERS are the layers it may use
# (and whoever links it may use too); LIBRARIES the outside libraries.
function(vorela_layer name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;LAYERS;LIBRARIES" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LAYERS} ${ARG_LIBRARIES})
  if(NOT ARG_UI)
    target_include_directories(${name} BEFORE PRIVATE ${VORELA_NO_WIDGETS_DIR})
    vorela_precompile(${name} LOGIC)
  else()
    vorela_precompile(${name} UI)
  endif()
  vorela_warnings(${name})

  # The headers this layer may include: its own and those of the layers it
  # reaches.
  set(headers)
  foreach(file IN LISTS ARG_SOURCES)
    if(file MATCHES "\\.h$")
      file(RELATIVE_PATH rel ${VORELA_APP_DIR} ${file})
      list(APPEND headers ${rel})
    endif()
  endforeach()
  set(allowed ${headers})
  set(reached ${ARG_LAYERS})
  foreach(layer IN LISTS ARG_LAYERS)
    get_property(more GLOBAL PROPERTY VORELA_REACHES_${layer})
    list(APPEND reached ${more})
  endforeach()
  list(REMOVE_DUPLICATES reached)
  foreach(layer IN LISTS reached)
    get_property(more GLOBAL PROPERTY VORELA_HEADERS_${layer})
    list(APPEND allowed ${more})
  endforeach()
  set_property(GLOBAL PROPERTY VORELA_HEADERS_${name} ${headers})
  set_property(GLOBAL PROPERTY VORELA_REACHES_${name} ${reached})
  set_property(GLOBAL APPEND PROPERTY VORELA_LAYERS ${name})

  set(list_file ${VORELA_LAYER_DIR}/${name}.cmake)
  file(CONFIGURE OUTPUT ${list_file} CONTENT
"set(LAYER \"${name}\")\nset(APP_DIR \"${VORELA_APP_DIR}\")\nset(SOURCES \"${ARG_SOURCES}\")\nset(ALLOWED \"${allowed}\")\nset(REACHES \"${reached}\")\n")
  set(stamp ${VORELA_LAYER_DIR}/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_SOURCES} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# vorela_layer_probe(TEST_NAME LAYER INCLUDE EXPECT regex [COMPILE])
# A test that one include written in LAYER is refused: by the include check,
# or with COMPILE by the compiler (for outside headers). The output must
# match EXPECT. Without EXPECT the include must be accepted.
function(vorela_layer_probe test_name layer include)
  cmake_parse_arguments(ARG "COMPILE" "EXPECT" "" ${ARGN})
  set(source ${VORELA_LAYER_DIR}/probes/${test_name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include ${include}\n")
  if(ARG_COMPILE)
    set(probe vorela_probe_${test_name})
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${probe} PRIVATE ${layer})
    get_target_property(layer_dirs ${layer} INCLUDE_DIRECTORIES)
    if(VORELA_NO_WIDGETS_DIR IN_LIST layer_dirs)
      target_include_directories(${probe} BEFORE PRIVATE ${VORELA_NO_WIDGETS_DIR})
    endif()
    set_target_properties(${probe} PROPERTIES AUTOMOC OFF)
    add_test(NAME layers.${test_name}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
    # Builds in the same folder must not run side by side.
    set_tests_properties(layers.${test_name} PROPERTIES RESOURCE_LOCK build_folder)
  else()
    add_test(NAME layers.${test_name}
      COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${VORELA_LAYER_DIR}/${layer}.cmake -DPROBE=${source}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
  endif()
  if(ARG_EXPECT)
    set_tests_properties(layers.${test_name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_EXPECT}")
  endif()
endfunction()

# vorela_plugin(NAME SOURCES ... LIBRARIES ...)
# A plug-in: a module library beside the application library, linked to it
# and to the outside LIBRARIES, opened with QLibrary on first use. Programs
# that run the application depend on every plug-in (vorela_runs_plugins).
function(vorela_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vorela_app ${ARG_LIBRARIES})
  target_include_directories(${name} BEFORE PRIVATE ${VORELA_NO_WIDGETS_DIR})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  vorela_precompile(${name} LOGIC)
  set_target_properties(${name} PROPERTIES
    PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  vorela_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VORELA_PLUGINS ${name})
endfunction()

# Builds the plug-ins with a program that runs the application.
function(vorela_runs_plugins target)
  get_property(plugins GLOBAL PROPERTY VORELA_PLUGINS)
  add_dependencies(${target} ${plugins})
endfunction()
