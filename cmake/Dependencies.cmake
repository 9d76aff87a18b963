# Third-party libraries, all from Debian 12 packages (see scripts/deps).

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Concurrent Sensors)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(nlohmann_json REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Debian ships OpenCV's CMake package only with the full libopencv-dev;
# we depend on four modules, so they are located directly.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(vorela_opencv INTERFACE)
foreach(module core imgproc imgcodecs dnn)
  find_library(OpenCV_${module}_LIBRARY NAMES opencv_${module} REQUIRED)
  target_link_libraries(vorela_opencv INTERFACE ${OpenCV_${module}_LIBRARY})
endforeach()
target_include_directories(vorela_opencv SYSTEM INTERFACE ${OpenCV_INCLUDE_DIR})

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
