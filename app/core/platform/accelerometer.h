#pragma once

#include <QObject>

namespace vorela {

// Accelerometer readings in m/s². A machine without a sensor never emits.
class Accelerometer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Accelerometer() override = default;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void reading(double x, double y, double z);
};

}  // namespace vorela
