#pragma once

#include <QString>

namespace vorela {

// Diagnostic lines (standard output in the application).
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void write(const QString& line) = 0;
};

// Writes one line to the registered debug log.
void debugLog(const QString& line);

}  // namespace vorela
