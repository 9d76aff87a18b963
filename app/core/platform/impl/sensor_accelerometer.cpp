#include "core/platform/impl/sensor_accelerometer.h"

namespace vorela {

SensorAccelerometer::SensorAccelerometer(QObject* parent) : Accelerometer(parent) {
    connect(&sensor_, &QAccelerometer::readingChanged, this, [this] {
        if (const QAccelerometerReading* r = sensor_.reading()) emit reading(r->x(), r->y(), r->z());
    });
}

void SensorAccelerometer::start() {
    if (sensor_.isActive()) return;
    if (!sensor_.connectToBackend()) return;  // no sensor on this machine
    sensor_.start();
}

void SensorAccelerometer::stop() { sensor_.stop(); }

}  // namespace vorela
