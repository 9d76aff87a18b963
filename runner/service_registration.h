#pragma once

namespace vorela::runner {

// Creates the desktop implementations of every platform service and
// registers them for the lifetime of this object. When one cannot be
// created, writes which one on the error stream and registers nothing.
class DesktopServicesRegistration {
public:
    DesktopServicesRegistration();
    // Unregisters them, so that none outlives the application object.
    ~DesktopServicesRegistration();
    DesktopServicesRegistration(const DesktopServicesRegistration&) = delete;
    DesktopServicesRegistration& operator=(const DesktopServicesRegistration&) = delete;

    bool registered() const { return registered_; }

private:
    bool registered_ = false;
};

}  // namespace vorela::runner
