#pragma once

#include <QString>

namespace vorela::test {

// The checkout and the build folder these tests were built from. They live
// in one source file so that every other test compiles to the same object in
// any checkout (the compiler cache is shared between checkouts).
QString sourceDir();
QString binaryDir();

}  // namespace vorela::test
