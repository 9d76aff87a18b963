# Third-party libraries, all from Debian 12 packages (see scripts/deps).

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Concurrent Sensors)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(nlohmann_json REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Debian ships OpenCV's CMake package only with the full libopencv-dev;
# we depend on four modules, so they are located directly. The image codecs
# (which bring in GDAL and a hundred more libraries) are linked only by the
# plug-in that wraps them, never by the application library.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
foreach(module core imgproc imgcodecs dnn)
  find_library(OpenCV_${module}_LIBRARY NAMES opencv_${module} REQUIRED)
endforeach()
add_library(vorela_opencv INTERFACE)
target_link_libraries(vorela_opencv INTERFACE
  ${OpenCV_core_LIBRARY} ${OpenCV_imgproc_LIBRARY} ${OpenCV_dnn_LIBRARY})
target_include_directories(vorela_opencv SYSTEM INTERFACE ${OpenCV_INCLUDE_DIR})
add_library(vorela_opencv_imgcodecs INTERFACE)
target_link_libraries(vorela_opencv_imgcodecs INTERFACE vorela_opencv ${OpenCV_imgcodecs_LIBRARY})

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
