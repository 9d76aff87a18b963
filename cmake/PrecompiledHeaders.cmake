# Precompiled headers for a build on a machine without a warm compiler cache
# (CI starts from a fresh machine every time).
#
# Most of a source file's compile time here is spent reading the same outside
# headers again (Qt, the standard library, GoogleTest, nlohmann/json, QCoro):
# a precompiled set per target cuts a cold compile by about a quarter. GCC's
# precompiled headers are not byte-for-byte reproducible, though, so ccache
# cannot reuse objects compiled against them from another checkout: a
# developer's builds, which live off the cache across worktrees, leave them
# off. scripts/test turns them on when asked (VORELA_PRECOMPILED_HEADERS=ON in
# the environment), as .ci/run does.
#
# Only outside headers go in a set, never the application's own: the layer
# include checks and the widget stand-in header keep working, and a change to
# an application header does not rebuild a precompiled set.

option(VORELA_PRECOMPILED_HEADERS "Precompile the common outside headers of each target" OFF)

set(VORELA_PCH_LOGIC
  <algorithm> <cmath> <functional> <memory> <optional> <vector>
  <QObject> <QString> <QStringList> <QList> <QHash> <QPointer> <QTimer>
  <QFile> <QFileInfo> <QDir> <QDateTime>
  <QImage> <QPainter> <QPainterPath> <QRectF> <QPointF>
  <nlohmann/json.hpp> <qcoro/qcorotask.h>)

set(VORELA_PCH_UI ${VORELA_PCH_LOGIC}
  <QWidget> <QLabel> <QPushButton> <QVBoxLayout> <QHBoxLayout> <QScrollArea>
  <QMouseEvent> <QVariantAnimation>)

set(VORELA_PCH_TESTS ${VORELA_PCH_UI}
  <gtest/gtest.h> <QApplication> <QTemporaryDir> <QProcess>)

# vorela_precompile(TARGET LOGIC|UI|TESTS)
# A target of fewer than eight source files is left alone: compiling its set
# would cost about what the set saves.
function(vorela_precompile target set)
  if(NOT VORELA_PRECOMPILED_HEADERS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count GREATER_EQUAL 8)
    target_precompile_headers(${target} PRIVATE ${VORELA_PCH_${set}})
  endif()
endfunction()
