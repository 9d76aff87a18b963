#pragma once

#include <QString>

namespace vorela {

// Shares one file with an accompanying text. Returns when the user closed
// the sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void shareFile(const QString& path, const QString& text) = 0;
};

}  // namespace vorela
