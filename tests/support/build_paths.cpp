/*
 * Turns the two path macros supplied by the build into QStrings.
 */
#include "support/build_paths.h"

namespace vorela::test {

QString sourceDir() { return QStringLiteral(VORELA_SOURCE_DIR); }
QString binaryDir() { return QStringLiteral(VORELA_BINARY_DIR); }

}  // namespace vorela::test
