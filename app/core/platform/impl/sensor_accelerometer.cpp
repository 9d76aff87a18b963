#include "core/platform/impl/sensor_accelerometer.h"

namespace vorela {

SensorAccelerometer::SensorAccelerometer(QObject* parent) : Accelerometer(parent) {
    connect(&sensor_, &QAccelerometer::readingChanged, this, [this] {
        if (const QAccelerometerReading* r = sensor_.reading()) emit reading(r->x(), r->y(), r->z());
    });
}

QByteArray realAccelerometerIdentifier() {
    // Qt's "dummy" backend answers a constant gravity reading on machines
    // without any sensor; it is no accelerometer.
    for (const QByteArray& id : QSensor::sensorsForType(QAccelerometer::sensorType))
        if (!id.startsWith("dummy")) return id;
    return {};
}

void SensorAccelerometer::start() {
    if (sensor_.isActive()) return;
    if (sensor_.identifier().isEmpty()) {
        const QByteArray id = realAccelerometerIdentifier();
        if (id.isEmpty()) return;  // no sensor on this machine
        sensor_.setIdentifier(id);
    }
    if (!sensor_.connectToBackend()) return;
    sensor_.start();
}

void SensorAccelerometer::stop() { sensor_.stop(); }

}  // namespace vorela
