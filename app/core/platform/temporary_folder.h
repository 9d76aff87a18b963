#pragma once

#include <QString>

namespace vorela {

// The folder for temporary work: the registered folders service's temporary
// folder when it names one that exists, otherwise the system's.
QString temporaryFolder();

}  // namespace vorela
