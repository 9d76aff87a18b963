#pragma once

#include <QString>
#include <stdexcept>

namespace vorela {

// A failure of the photo editor's processing whose text is shown to the user.
class PhotoError : public std::runtime_error {
public:
    explicit PhotoError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The text of any exception, for messages and log lines.
inline QString exceptionText(const std::exception& e) {
    if (const auto* photo = dynamic_cast<const PhotoError*>(&e)) return photo->message();
    return QString::fromUtf8(e.what());
}

}  // namespace vorela
