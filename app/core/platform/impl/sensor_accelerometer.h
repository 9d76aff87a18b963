#pragma once

#include <QAccelerometer>

#include "core/platform/accelerometer.h"

namespace vorela {

// Readings of the machine's accelerometer through Qt Sensors. Without a
// sensor (most desktops) start() succeeds quietly and nothing is emitted.
class SensorAccelerometer : public Accelerometer {
    Q_OBJECT
public:
    explicit SensorAccelerometer(QObject* parent = nullptr);
    void start() override;
    void stop() override;

private:
    QAccelerometer sensor_;
};

// The identifier of the machine's accelerometer backend; empty when there
// is none.
QByteArray realAccelerometerIdentifier();

}  // namespace vorela
